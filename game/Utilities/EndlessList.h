#pragma once
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace TulverminkRemaster::Utilities {

// A list walked round and round: stepping past the last item comes back to the first, and
// stepping back from the first goes to the last.
template <class T>
class EndlessList {
public:
    std::vector<T> Items;

    EndlessList() = default;
    EndlessList(std::initializer_list<T> items) : Items(items) {}
    // Holds a copy of the sequence.
    template <std::ranges::input_range R>
        requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    explicit EndlessList(const R& sequence) : Items(std::ranges::begin(sequence), std::ranges::end(sequence)) {}

    // Throws std::out_of_range when the list is empty (or was shortened below the current place).
    T& CurrentItem() {
        Check();
        return Items[_index];
    }
    const T& CurrentItem() const {
        Check();
        return Items[_index];
    }

    // Moves one on, wrapping to the first item, and returns the item there.
    T& NextItem() {
        CheckNotEmpty();
        ++_index;
        if (_index >= Items.size()) _index = 0;
        return Items[_index];
    }

    // Moves one back, wrapping to the last item, and returns the item there.
    T& PreviousItem() {
        CheckNotEmpty();
        _index = (_index == 0 || _index > Items.size()) ? Items.size() - 1 : _index - 1;
        return Items[_index];
    }

private:
    void CheckNotEmpty() const {
        if (Items.empty()) throw std::out_of_range("EndlessList: the list is empty");
    }
    void Check() const {
        CheckNotEmpty();
        if (_index >= Items.size()) throw std::out_of_range("EndlessList: the current place is past the end of the list");
    }

    std::size_t _index = 0;
};

}  // namespace TulverminkRemaster::Utilities
