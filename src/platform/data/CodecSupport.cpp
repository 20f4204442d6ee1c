/*
 * Does the JSON work behind the templated field codecs without knowing their types: function
 * pointers stand in for T, for element access, for listing fields and for type checks. A load
 * enters through LoadRecord, whose visitor is handed to the field list, while the list,
 * typed-value, asset and reference readers each handle one shape of value. Dumping mirrors this
 * with a matching writer for each shape. The LoadContext passed through the readers holds the
 * current location, and its Fail throws, so code after a failed check doesn't run.
 */
#include "platform/data/CodecSupport.h"

#include "platform/data/EnumRange.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/FieldWalkers.h"
#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/data/LoadError.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"

namespace platform::codec {

bool IsNull(const Json& json) { return json.is_null(); }
void WriteNull(Json& out) { out = nullptr; }
void WriteInteger(Json& out, std::int64_t value) { out = value; }
void WriteText(Json& out, std::string_view value) { out = std::string(value); }

std::int64_t ReadEnumNumber(const Json& json, LoadContext& ctx) {
  // Only a JSON integer passes; a float such as 2.0 is refused here, although the integer field
  // codec would accept it.
  if (!json.is_number_integer()) ctx.Fail("expected an enum number, got " + Excerpt(json));
  return json.get<std::int64_t>();
}

// Turns the table back into numbers for the message: slot i stands for i + kLow, so with kLow = -4
// slot 0 is -4 and slot 5 is 1. A table with nothing set gives the words "its values" instead of a
// list.
void FailEnumRange(std::int64_t value, std::span<const bool> named, LoadContext& ctx) {
  std::string known;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (!named[i]) continue;
    if (!known.empty()) known += ", ";
    known += std::to_string(static_cast<int>(i) + enum_range::kLow);
  }
  ctx.Fail("enum value " + std::to_string(value) + " is not one of " + (known.empty() ? "its values" : known));
}

void LoadList(void* list, const ListAccess& access, const FieldTypeInfo& element, const Json& json, LoadContext& ctx) {
  if (!json.is_array()) ctx.Fail("expected a list, got " + Excerpt(json));
  // Sizing the list once up front lets each element be filled in place, with no growth during the
  // loop that could move it.
  access.resize(list, json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    ctx.PushIndex(i);
    element.fromJson(access.at(list, i), json[i], ctx);
    ctx.PopField();
  }
}

void DumpList(const void* list, const ListAccess& access, const FieldTypeInfo& element, Json& out, DumpContext& ctx) {
  out = Json::array();
  const std::size_t n = access.size(list);
  for (std::size_t i = 0; i < n; ++i) {
    Json e;
    // The const_cast is needed because ListAccess has a single `at`, shared with loading, that
    // takes a mutable list.
    element.toJson(access.at(const_cast<void*>(list), i), e, ctx);
    out.push_back(std::move(e));
  }
}

void LoadRecord(void* target, FieldsOf fields, const Json& json, LoadContext& ctx, std::string_view owner) {
  if (!json.is_object()) ctx.Fail("expected an object, got " + Excerpt(json));
  JsonLoadVisitor v(json, ctx);
  fields(target, v);
  // Comes after the fields have been visited, since a key can only be called unknown once the
  // record has listed its fields.
  v.CheckUnknown(owner);
}

void DumpRecord(void* target, FieldsOf fields, Json& out, DumpContext& ctx) {
  out = Json::object();
  JsonDumpVisitor v(out, ctx);
  fields(target, v);
}

std::string RecordText(void* target, FieldsOf fields) {
  DumpContext ctx;
  Json out;
  DumpRecord(target, fields, out, ctx);
  return out.dump();
}

// `what` serves three purposes: it names the text for the parser, stands as the file in error
// locations, and is the owner in the unknown-key check.
void LoadRecordText(void* target, FieldsOf fields, std::string_view text, std::string_view what) {
  const Json json = ParseJsonLimited(text, what);
  LoadContext ctx{std::string(what)};
  LoadRecord(target, fields, json, ctx, what);
}

// The caller takes ownership of the returned raw pointer. Until release() the unique_ptr holds the
// object, so a throw from the type check or from a field frees it.
Reflected* LoadTypedValue(const Json& json, LoadContext& ctx, bool (*fits)(const Reflected&)) {
  if (json.is_null()) return nullptr;
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    ctx.Fail("expected a value with a \"type\" text, got " + Excerpt(json));
  const std::string type = json["type"].get<std::string>();
  std::unique_ptr<Reflected> made = TypeRegistry::Create(type);
  if (!made) ctx.Fail("unknown type '" + type + "'");
  // Checked before the fields are read, so a value of the wrong type is reported as such and not
  // as a list of unknown keys.
  if (!fits(*made)) ctx.Fail("type '" + type + "' does not fit this field");
  LoadRecord(
      made.get(), [](void* t, FieldVisitor& v) { static_cast<Reflected*>(t)->Fields(v); }, json, ctx, type);
  return made.release();
}

void DumpTypedValue(Reflected* value, Json& out, DumpContext& ctx) {
  if (!value) {
    out = nullptr;
    return;
  }
  out = Json{{"type", std::string(value->TypeName())}};
  // The fields go to a separate object because DumpRecord starts by replacing its output with an
  // empty one, which would erase the "type" entry already written.
  Json fields;
  DumpRecord(
      value, [](void* t, FieldVisitor& v) { static_cast<Reflected*>(t)->Fields(v); }, fields, ctx);
  for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
}

// Only an explicit null yields a null pointer; a path that loads nothing or loads another type
// fails. `fits` does the type test because the field's type isn't known here, and `typeName`
// serves only the message.
Object* LoadAsset(const Json& json, LoadContext& ctx, bool (*fits)(const Object&), std::string_view typeName) {
  if (json.is_null()) return nullptr;
  if (!json.is_string()) ctx.Fail("expected an asset path text or null, got " + Excerpt(json));
  const std::string path = json.get<std::string>();
  Object* loaded = Resources::Load(path);
  if (!loaded) ctx.Fail("asset \"" + path + "\" is missing or could not be loaded");
  if (!fits(*loaded))
    ctx.Fail("asset \"" + path + "\" is a " + std::string(loaded->TypeName()) + ", not a " + std::string(typeName));
  return loaded;
}

void DumpAsset(const Object* asset, Json& out) {
  if (!asset)
    out = nullptr;
  else
    out = Resources::PathOf(asset);
}

// Extracts just the path and leaves finding the object to the caller. For null, `path` stays
// untouched.
bool ReadReferencePath(const Json& json, LoadContext& ctx, std::string& path) {
  if (json.is_null()) return false;
  if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string())
    ctx.Fail("expected a reference { \"ref\": \"Path/To/Object\" } or null, got " + Excerpt(json));
  // "ref" is known to be present, so a size other than 1 means an extra key. { "ref": "A", "x": 1
  // } has size 2, and the loop skips "ref" and fails on "x".
  if (json.size() != 1) {
    for (auto it = json.begin(); it != json.end(); ++it)
      if (it.key() != "ref")
        ctx.Fail("unknown key " + ExcerptText(it.key()) + " in a reference (it holds only \"ref\")");
  }
  path = json["ref"].get<std::string>();
  return true;
}

void DumpReference(const Object* target, Json& out, DumpContext& ctx) {
  if (!target)
    out = nullptr;
  else
    out = Json{{"ref", ctx.PathOf(target)}};
}

}  // namespace platform::codec
