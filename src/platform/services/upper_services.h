#pragma once
// Services of the layers above the engine, kept with the scene's services and found by their
// type. The game hands its own (the analytics) to every scene the program makes without the
// engine naming them; a set made without one answers none.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace larkspin {

class UpperServices {
 public:
  // Keeps `service` as the one of its type; none takes it out again.
  template <class Service>
  void Set(Service* service) {
    Slot* free = nullptr;
    for (Slot& slot : slots_) {
      if (slot.type == &KeyOf<Service>) {
        slot.service = service;
        return;
      }
      if (!free && !slot.type) free = &slot;
    }
    if (!free)
      throw std::length_error(std::string("services: no room for ") + typeid(Service).name() + " beside " +
                              std::to_string(kSlots) + " others");
    *free = {&KeyOf<Service>, service};
  }

  template <class Service>
  Service* Get() const {
    for (const Slot& slot : slots_)
      if (slot.type == &KeyOf<Service>) return static_cast<Service*>(slot.service);
    return nullptr;
  }

 private:
  // One address per type, the same in every file that asks.
  template <class Service>
  static constexpr char KeyOf = 0;

  static constexpr std::size_t kSlots = 4;
  struct Slot {
    const void* type = nullptr;
    void* service = nullptr;
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace larkspin
