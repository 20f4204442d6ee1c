#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ScratchVector.h"
#include "platform/data/CodecSupport.h"
#include "platform/data/Contexts.h"
#include "platform/data/FieldVisitor.h"

namespace platform {

// Reads the listed fields from a JSON object; fields absent from the JSON keep their values.
// A JSON member that names no field is an error (except the keys in `ignored`).
class JsonLoadVisitor final : public FieldVisitor {
 public:
  JsonLoadVisitor(const Json& json, LoadContext& ctx) : _json(json), _ctx(ctx) {}
  void Visit(std::string_view name, void* value, const FieldTypeInfo& type) override;
  void Check(std::string_view name, const void* value, FieldRule rule) override;
  // Fails on members that no field took.
  void CheckUnknown(std::string_view owner, std::initializer_list<std::string_view> ignored = {"type"}) const;

 private:
  const Json& _json;
  LoadContext& _ctx;
  std::vector<std::string_view> _seen;
};

// Writes the listed fields into a JSON object.
class JsonDumpVisitor final : public FieldVisitor {
 public:
  JsonDumpVisitor(Json& out, DumpContext& ctx) : _out(out), _ctx(ctx) {}
  void Visit(std::string_view name, void* value, const FieldTypeInfo& type) override;

 private:
  Json& _out;
  DumpContext& _ctx;
};

// Lists (name, address, type) of every field, in order, into a list the caller owns; used to pair
// two objects' fields.
class FieldListVisitor final : public FieldVisitor {
 public:
  struct Entry {
    std::string_view name;
    void* value;
    const FieldTypeInfo* type;
  };
  explicit FieldListVisitor(std::vector<Entry>& entries) : entries(entries) {}
  void Visit(std::string_view name, void* value, const FieldTypeInfo& type) override {
    entries.push_back({name, value, &type});
  }
  std::vector<Entry>& entries;
};

template <class R>
codec::FieldsOf FieldsOfRecord() {
  return [](void* target, FieldVisitor& v) { static_cast<R*>(target)->Fields(v); };
}

template <class R>
void LoadFields(R& target, const Json& json, LoadContext& ctx, std::string_view owner) {
  codec::LoadRecord(&target, FieldsOfRecord<R>(), json, ctx, owner);
}

// Writes the record's fields into `out` (made an object).
template <class R>
void DumpFields(R& source, Json& out, DumpContext& ctx) {
  codec::DumpRecord(&source, FieldsOfRecord<R>(), out, ctx);
}

// Copies every field of `src` into `dst`; both must be of the same type.
template <class R>
void CopyFields(R& dst, const R& src, CopyContext& ctx) {
  // Copies nest (a record field copies its own fields): each level borrows its own lists.
  ScratchVector<FieldListVisitor::Entry> fromEntries, toEntries;
  FieldListVisitor from(*fromEntries), to(*toEntries);
  const_cast<R&>(src).Fields(from);
  dst.Fields(to);
  const std::size_t n = std::min(from.entries.size(), to.entries.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (from.entries[i].type == to.entries[i].type)
      to.entries[i].type->copy(to.entries[i].value, from.entries[i].value, ctx);
  }
}

}  // namespace platform
