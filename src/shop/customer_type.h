#pragma once
// How many demands the spawner gives a customer: One, Two, or, for Three, none (the customer
// keeps the demands its template carries).

#include <cstdint>
#include <span>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class CustomerType : std::int32_t { One = 0, Two = 1, Three = 2 };

template <>
struct EnumNames<CustomerType> {
  static constexpr std::string_view kTypeName = "CustomerType";
  static std::span<const EnumEntry<CustomerType>> Entries() {
    static constexpr EnumEntry<CustomerType> entries[] = {
        {"One", CustomerType::One}, {"Two", CustomerType::Two}, {"Three", CustomerType::Three}};
    return entries;
  }
};

}  // namespace larkspin
