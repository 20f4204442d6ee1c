/*
 * Implements the JSON side of the field walk. When loading, Visit notes each listed name and reads
 * the member if it is present, Check then tests the value just read, and CheckUnknown compares the
 * JSON's keys with the noted names. CheckUnknown therefore has to run after the whole field list
 * has been walked. Dumping creates one member for each visited field, in visiting order.
 */
#include "platform/data/FieldWalkers.h"

#include <algorithm>

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"

namespace platform {

void JsonLoadVisitor::Visit(std::string_view name, void* value, const FieldTypeInfo& type) {
  // Noted before the lookup, whether or not the member exists. Only a view is kept, so the name
  // must outlive the visitor, as a string literal does.
  _seen.push_back(name);
  auto it = _json.find(name);
  if (it == _json.end()) return;
  // The name stays on the context's path while the value is read, so an error deeper down can tell
  // which field it is in.
  _ctx.PushField(name);
  type.fromJson(value, *it, _ctx);
  _ctx.PopField();
}

void JsonLoadVisitor::Check(std::string_view name, const void* value, FieldRule rule) {
  // A default left in place by an absent member is not tested.
  if (!_json.contains(name)) return;
  if (const char* problem = rule.problem(value)) {
    // Visit has already popped this name, so it is pushed again for the message. A capacity of -3
    // gives "must not be negative, got -3".
    _ctx.PushField(name);
    _ctx.Fail(std::string(problem) + ", got " + Excerpt(_json[std::string(name)]));
  }
}

void JsonLoadVisitor::CheckUnknown(std::string_view owner, std::initializer_list<std::string_view> ignored) const {
  for (auto it = _json.begin(); it != _json.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
    if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
    _ctx.Fail("unknown field '" + key + "' of " + std::string(owner));
  }
}

void JsonDumpVisitor::Visit(std::string_view name, void* value, const FieldTypeInfo& type) {
  type.toJson(value, _out[std::string(name)], _ctx);
}

}  // namespace platform
