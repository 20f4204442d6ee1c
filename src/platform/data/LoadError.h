#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A data file that cannot be loaded: the message names the file, the object path and the field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
