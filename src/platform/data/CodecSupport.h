#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/Contexts.h"
#include "platform/data/JsonFwd.h"

namespace platform {

class FieldVisitor;
class Object;
class Reflected;
struct FieldTypeInfo;

// The JSON work of the templated field codecs, done out of line, so that a header declaring
// fields never needs the JSON library. Every reader fails the load through `ctx` on a wrong value.
namespace codec {

bool IsNull(const Json& json);
void WriteNull(Json& out);
void WriteInteger(Json& out, std::int64_t value);
void WriteText(Json& out, std::string_view value);
// The whole number of an enum field.
std::int64_t ReadEnumNumber(const Json& json, LoadContext& ctx);
// Fails naming the number and the numbers the enum has (`named[i]` tells whether kLow + i is one).
[[noreturn]] void FailEnumRange(std::int64_t value, std::span<const bool> named, LoadContext& ctx);

// Lists: element access of one std::vector<T>, with T's codec.
struct ListAccess {
  std::size_t (*size)(const void* list);
  void (*resize)(void* list, std::size_t size);
  void* (*at)(void* list, std::size_t index);
};
void LoadList(void* list, const ListAccess& access, const FieldTypeInfo& element, const Json& json, LoadContext& ctx);
void DumpList(const void* list, const ListAccess& access, const FieldTypeInfo& element, Json& out, DumpContext& ctx);

// Records: an object of the fields that `fields` lists for `target`.
using FieldsOf = void (*)(void* target, FieldVisitor& visitor);
void LoadRecord(void* target, FieldsOf fields, const Json& json, LoadContext& ctx, std::string_view owner);
void DumpRecord(void* target, FieldsOf fields, Json& out, DumpContext& ctx);
std::string RecordText(void* target, FieldsOf fields);
// Throws LoadError naming `what` on malformed text or a wrong field.
void LoadRecordText(void* target, FieldsOf fields, std::string_view text, std::string_view what);

// Typed values { "type": "Name", ...fields }: null gives null; `fits` says whether a registered
// type may stand in the field.
Reflected* LoadTypedValue(const Json& json, LoadContext& ctx, bool (*fits)(const Reflected&));
void DumpTypedValue(Reflected* value, Json& out, DumpContext& ctx);

// Asset paths: null gives null; `fits` says whether the loaded asset is of the field's type.
Object* LoadAsset(const Json& json, LoadContext& ctx, bool (*fits)(const Object&), std::string_view typeName);
void DumpAsset(const Object* asset, Json& out);

// References { "ref": "Path/To/Object" }: false for null.
bool ReadReferencePath(const Json& json, LoadContext& ctx, std::string& path);
void DumpReference(const Object* target, Json& out, DumpContext& ctx);

}  // namespace codec
}  // namespace platform
