#pragma once
// How a native list that shows some rows becomes one that shows others, by single-row edits:
// the rows both share at the start and at the end stay, the rows between are changed in place,
// and only the difference in length is inserted or deleted. A row that moved (a re-sorted list)
// is deleted at its old place and inserted at its new one. A list with nothing in common is
// reset and filled. One changed or moved row costs one or two edits, however long the list.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace ui {

struct RowEdit {
    enum class Kind { Reset, Insert, Set, Delete };
    Kind kind;
    int index;  // in the list as it is when the edit is made; 0 for Reset
    bool operator==(const RowEdit&) const = default;
};

// The edits, in order, that turn shown into wanted. Insert and Set take wanted[index].
template <class Row, class Same>
std::vector<RowEdit> DiffRows(const std::vector<Row>& shown, const std::vector<Row>& wanted, Same same) {
    const std::size_t n = shown.size();
    const std::size_t m = wanted.size();
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && same(shown[prefix], wanted[prefix])) ++prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && same(shown[n - 1 - suffix], wanted[m - 1 - suffix])) ++suffix;

    std::vector<RowEdit> edits;
    auto add = [&](RowEdit::Kind kind, std::size_t index) { edits.push_back({kind, static_cast<int>(index)}); };
    const std::size_t oldMiddle = n - prefix - suffix;
    const std::size_t newMiddle = m - prefix - suffix;
    // One row moved, changed or not: the rest of the middle is the same, shifted by one.
    if (oldMiddle == newMiddle && oldMiddle >= 2) {
        const auto shifted = [&](std::size_t oldFrom, std::size_t newFrom) {
            for (std::size_t i = 0; i + 1 < oldMiddle; ++i)
                if (!same(shown[oldFrom + i], wanted[newFrom + i])) return false;
            return true;
        };
        if (shifted(prefix + 1, prefix)) {  // the first row of the middle went to its end
            add(RowEdit::Kind::Delete, prefix);
            add(RowEdit::Kind::Insert, prefix + newMiddle - 1);
            return edits;
        }
        if (shifted(prefix, prefix + 1)) {  // the last row of the middle went to its start
            add(RowEdit::Kind::Delete, prefix + oldMiddle - 1);
            add(RowEdit::Kind::Insert, prefix);
            return edits;
        }
    }
    if (n > 0 && prefix == 0 && suffix == 0) {
        add(RowEdit::Kind::Reset, 0);
        for (std::size_t i = 0; i < m; ++i) add(RowEdit::Kind::Insert, i);
        return edits;
    }
    const std::size_t common = std::min(oldMiddle, newMiddle);
    for (std::size_t i = prefix; i < prefix + common; ++i)
        if (!same(shown[i], wanted[i])) add(RowEdit::Kind::Set, i);
    for (std::size_t i = common; i < oldMiddle; ++i) add(RowEdit::Kind::Delete, prefix + common);
    for (std::size_t i = common; i < newMiddle; ++i) add(RowEdit::Kind::Insert, prefix + i);
    return edits;
}

template <class Row>
std::vector<RowEdit> DiffRows(const std::vector<Row>& shown, const std::vector<Row>& wanted) {
    return DiffRows(shown, wanted, [](const Row& a, const Row& b) { return a == b; });
}

}  // namespace ui
