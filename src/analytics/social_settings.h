#pragma once
// The social service's settings record: the application's label and id, by slot. Setting a slot
// past the end grows the lists to reach it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace larkspin {

class SocialSettings {
 public:
  void SetAppLabel(std::size_t slot, std::string_view label) { Put(appLabels_, slot, label); }
  void SetAppId(std::size_t slot, std::string_view id) { Put(appIds_, slot, id); }

  const std::vector<std::string>& AppLabels() const { return appLabels_; }
  const std::vector<std::string>& AppIds() const { return appIds_; }

 private:
  static void Put(std::vector<std::string>& list, std::size_t slot, std::string_view value) {
    if (list.size() <= slot) list.resize(slot + 1);
    list[slot].assign(value);
  }

  std::vector<std::string> appLabels_;
  std::vector<std::string> appIds_;
};

}  // namespace larkspin
