#pragma once
#include <string>
#include <string_view>

#include "platform/data/FieldWalkers.h"
#include "platform/data/LoadError.h"

namespace platform {

// JSON texts of records (their public fields, listed in Fields in declaration order), as the
// preferences store keeps them.
class JsonUtility {
 public:
  template <class R>
  static std::string ToJson(R& record) {
    return codec::RecordText(&record, FieldsOfRecord<R>());
  }

  // Overwrites the fields present in `text`. Throws LoadError (naming `what`) on bad text.
  template <class R>
  static void FromJsonOverwrite(std::string_view text, R& record, std::string_view what = "record") {
    codec::LoadRecordText(&record, FieldsOfRecord<R>(), text, what);
  }

  template <class R>
  static R FromJson(std::string_view text, std::string_view what = "record") {
    R record{};
    FromJsonOverwrite(text, record, what);
    return record;
  }
};

}  // namespace platform
