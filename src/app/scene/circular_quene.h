#pragma once
/// `CircularQuene<T>`: a list with a maximum length that forgets its oldest entry when a new one
/// would make it too long, and gives entries back newest first. The scene framework keeps the names
/// of the members it left in one, so that the back key can return to the newest.
///
/// It is an ordinary list otherwise (size, index access, erase), so callers may read or remove
/// entries anywhere.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

template <class T>
class CircularQuene : public std::vector<T> {
 public:
  explicit CircularQuene(int32_t maxCount) : count(maxCount) {}

  /// Appends `variable`; when the list then holds more than `count` entries, the oldest goes. With
  /// `count` 0 or less the list stays empty.
  void Add(T variable) {
    this->push_back(std::move(variable));
    while (!this->empty() && static_cast<int64_t>(this->size()) > count) this->erase(this->begin());
  }
  /// Removes the newest entry and answers it. The list must not be empty: callers check `size()`.
  T Pop() {
    T last = std::move(this->back());
    this->pop_back();
    return last;
  }

  /// The maximum number of entries.
  int32_t count;
};

extern template class CircularQuene<std::string>;
