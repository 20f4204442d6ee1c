#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Once per process: every type registered, the log quiet, and a private copy of the shipped
// content (in $TMPDIR) that the targets write their inputs into.
const std::filesystem::path& Content();

// Writes `text` to the content file `relative` ("Scenes/Fuzz.json") of the private copy.
void WriteContent(const std::filesystem::path& relative, std::string_view text);
// Puts the shipped file back (or removes one the shipped content does not have).
void RestoreContent(const std::filesystem::path& relative);

// Every .json file of the shipped content under `folder` ("Configs", "Assets"), relative to the
// content root, sorted.
std::vector<std::filesystem::path> ShippedFiles(std::string_view folder);

// Before each input: empty in-memory preferences, no loaded content, the run's statics cleared.
void ResetRun();

// Runs `frames` frames of 1/60 s in the current engine.
void Frames(int frames);

}  // namespace fuzz
