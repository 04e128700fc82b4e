#pragma once
// The heights of a long run of paragraphs, and where each starts: a paragraph's top, the paragraph at
// a given height and a change of one height each cost a logarithm of the count, so a document of a
// million paragraphs is placed without walking it.

#include <cstddef>
#include <vector>

class RVHeightIndex
{
public:
    // The heights, in order (replacing what was held).
    void assign(std::vector<double> heights);
    // Puts `inserted` in place of the `removed` heights from `at` on.
    void splice(std::size_t at, std::size_t removed, const std::vector<double> &inserted);
    void set(std::size_t i, double height);

    std::size_t size() const { return heights_.size(); }
    double height(std::size_t i) const { return heights_[i]; }
    // The sum of the heights before `i`.
    double top(std::size_t i) const;
    double total() const { return top(heights_.size()); }
    // The paragraph whose span [top, top + height) holds `y`; the first for a `y` above all, the last
    // for one below all. Undefined when empty.
    std::size_t at(double y) const;

private:
    void rebuild();

    std::vector<double> heights_;
    std::vector<double> tree_; // Fenwick tree of the heights, 1-based
};
