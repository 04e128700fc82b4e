/*
 * Keeps paragraph heights in a plain vector and mirrors them in a 1-based Fenwick tree, whose node
 * k sums the heights in the span of k's lowest set bit. set updates the tree in place; assign and
 * splice rebuild it whole. top and at read prefix sums from the tree.
 */
#include "RVHeightIndex.h"

#include <bit>

void RVHeightIndex::assign(std::vector<double> heights)
{
    heights_ = std::move(heights);
    rebuild();
}

void RVHeightIndex::splice(std::size_t at, std::size_t removed, const std::vector<double> &inserted)
{
    const auto first = heights_.begin() + std::ptrdiff_t(at);
    if (removed == inserted.size()) {
        std::copy(inserted.begin(), inserted.end(), first);
    } else {
        heights_.erase(first, first + std::ptrdiff_t(removed));
        heights_.insert(heights_.begin() + std::ptrdiff_t(at), inserted.begin(), inserted.end());
    }
    rebuild();
}

void RVHeightIndex::set(std::size_t i, double height)
{
    const double delta = height - heights_[i];
    heights_[i] = height;
    // k & (~k + 1) is k's lowest set bit; adding it climbs to each node whose span covers
    // paragraph i, at tree index i + 1.
    for (std::size_t k = i + 1; k < tree_.size(); k += k & (~k + 1))
        tree_[k] += delta;
}

double RVHeightIndex::top(std::size_t i) const
{
    double sum = 0;
    for (std::size_t k = i; k > 0; k -= k & (~k + 1))
        sum += tree_[k];
    return sum;
}

std::size_t RVHeightIndex::at(double y) const
{
    // Descends the tree for the last paragraph whose top is at or above y.
    std::size_t pos = 0;
    double sum = 0;
    for (std::size_t step = std::bit_floor(heights_.size()); step > 0; step >>= 1) {
        const std::size_t next = pos + step;
        // A node is taken only while the prefix through it stays at or above y, so pos ends as the
        // count of paragraphs lying wholly above y, which is the index of the one holding it.
        if (next < tree_.size() && sum + tree_[next] <= y) {
            pos = next;
            sum += tree_[next];
        }
    }
    // For y at or past the total, pos reaches size and is clamped to the last paragraph.
    return pos < heights_.size() ? pos : heights_.size() - 1;
}

void RVHeightIndex::rebuild()
{
    // Linear: each node passes its sum on to its parent.
    tree_.assign(heights_.size() + 1, 0.0);
    for (std::size_t i = 1; i < tree_.size(); ++i) {
        tree_[i] += heights_[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent < tree_.size())
            tree_[parent] += tree_[i];
    }
}
