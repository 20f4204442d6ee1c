/*
 * Turns JSON text into a time-sorted list of pointer events and refuses malformed input with a
 * LoadError. Load reads the file under a size cap and hands the text to Parse, which checks the
 * nesting, parses, validates entry by entry, sorts by time and last checks that the downs and ups
 * of a finger alternate. That last check has to follow the sort, because it depends on playback
 * order and not on file order. The script is returned only after every check has passed, so a
 * caller never gets a partly filled one.
 */
#include "platform/input/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/data/LoadError.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& source, std::size_t index, const std::string& what) {
  throw LoadError("Touch script " + source + ": entry " + std::to_string(index) + ": " + what);
}

// An absent optional key yields 0, which is how an entry without "id" becomes finger 0. A key that
// is present must be a finite number even when it is optional.
double Number(const Json& entry, const char* key, const std::string& source, std::size_t index, bool required) {
  auto it = entry.find(key);
  if (it == entry.end()) {
    if (required) Fail(source, index, std::string("missing \"") + key + "\"");
    return 0.0;
  }
  if (!it->is_number()) Fail(source, index, std::string("\"") + key + "\" must be a number, got " + Excerpt(*it));
  const double v = it->get<double>();
  if (!std::isfinite(v)) Fail(source, index, std::string("\"") + key + "\" must be finite");
  return v;
}

PointerPhase Phase(const Json& entry, const std::string& source, std::size_t index) {
  auto it = entry.find("phase");
  if (it == entry.end()) Fail(source, index, "missing \"phase\"");
  const std::string text = it->is_string() ? it->get<std::string>() : Excerpt(*it);
  if (it->is_string()) {
    if (text == "down") return PointerPhase::Down;
    if (text == "move") return PointerPhase::Move;
    if (text == "up") return PointerPhase::Up;
    if (text == "cancel") return PointerPhase::Cancel;
  }
  Fail(source, index,
       "\"phase\" must be \"down\", \"move\", \"up\" or \"cancel\", got " +
           (it->is_string() ? ExcerptText(text) : Excerpt(*it)));
}

}  // namespace

TouchScript TouchScript::Load(const std::string& path) {
  std::string text, problem;
  if (!ReadFileLimited(path, MaxFileBytes, text, problem))
    throw LoadError("Touch script " + (problem.empty() ? path + ": cannot open the file" : problem));
  return Parse(text, path);
}

TouchScript TouchScript::Parse(std::string_view json, const std::string& source) {
  Json doc;
  // The limit of 2 covers the outer list and the entry objects in it. It is tested before the
  // parse, so deeply nested text is refused before a document is built from it.
  if (std::string deep = CheckJsonDepth(json, 2); !deep.empty())
    throw LoadError("Touch script " + source + ": entries hold only numbers and texts; found " + deep);
  try {
    doc = Json::parse(json.begin(), json.end());
  } catch (const Json::exception& e) {  // also a number too big for a double (out_of_range)
    throw LoadError("Touch script " + source + ": not valid JSON (" + e.what() + ")");
  }
  if (!doc.is_array())
    throw LoadError("Touch script " + source + ": expected a list of entries, got " + std::string(doc.type_name()));

  TouchScript script;
  script._source = source;
  script._entries.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const Json& e = doc[i];
    if (!e.is_object()) Fail(source, i, "expected an object { \"t\", \"phase\", \"x\", \"y\" }, got " + Excerpt(e));
    // Refusing unknown keys makes a misspelt "id" fail the load instead of quietly turning into
    // finger 0.
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& key = it.key();
      if (key != "t" && key != "phase" && key != "x" && key != "y" && key != "id")
        Fail(source, i, "unknown key " + ExcerptText(key) + " (expected t, phase, x, y, id)");
    }
    Entry entry;
    // The sort below moves entries, so each keeps its file position for the messages of the finger
    // check.
    entry.index = i;
    entry.t = Number(e, "t", source, i, true);
    if (entry.t < 0.0) Fail(source, i, "\"t\" must not be negative");
    entry.phase = Phase(e, source, i);
    entry.position =
        Vec2(static_cast<float>(Number(e, "x", source, i, true)), static_cast<float>(Number(e, "y", source, i, true)));
    const double id = Number(e, "id", source, i, false);
    // The range is tested while the value is still a double, so the cast below cannot overflow. An
    // id of 1.5 fails the floor comparison; 1000000 is the largest accepted.
    if (id < 0.0 || id != std::floor(id) || id > 1000000.0)
      Fail(source, i, "\"id\" must be a non-negative whole number");
    entry.id = static_cast<int>(id);
    script._entries.push_back(entry);
  }
  // Stability matters to the check below: a down and an up of one finger, both at t = 0.5, stay in
  // file order and pass as a pair.
  std::stable_sort(script._entries.begin(), script._entries.end(),
                   [](const Entry& a, const Entry& b) { return a.t < b.t; });

  // Each finger alternates down ... up.
  std::vector<int> down;
  // Moves are not checked against the down list, and a finger may still be down when the script
  // ends.
  for (const Entry& e : script._entries) {
    const bool isDown = std::find(down.begin(), down.end(), e.id) != down.end();
    if (e.phase == PointerPhase::Down) {
      if (isDown) Fail(source, e.index, "finger " + std::to_string(e.id) + " goes down again before its up");
      down.push_back(e.id);
    } else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
      if (!isDown) Fail(source, e.index, "finger " + std::to_string(e.id) + " goes up without being down");
      std::erase(down, e.id);
    }
  }
  return script;
}

}  // namespace platform
