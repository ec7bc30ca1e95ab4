// name_ids.h - names (strata, clusters, grouping values) numbered from 0 in the order they are first added,
// found again by an open-addressed table. A name of up to 16 bytes is held in its slot as two words, so that
// the short names of a survey file are found with one hash and one compare, without a call, where the rows
// of clusters come interleaved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace somatrix {

class NameIds {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The id of a name, or kNone.
    std::uint32_t Find(std::string_view name) const noexcept;
    // Adds a name that Find does not know; returns its id, the number of names before it.
    std::uint32_t Add(std::string_view name);
    std::size_t Size() const noexcept { return names_.size(); }
    const std::string& Name(std::uint32_t id) const noexcept { return names_[id]; }
    void Clear() noexcept;

private:
    // What a slot holds of a name: its length, and for a short one its bytes, in two words that tell it
    // from every other name of its length.
    struct Key {
        std::uint64_t words[2];
        std::uint64_t size;
        std::uint64_t hash;
    };
    struct Slot {
        Key key;
        std::uint32_t id;  // kNone: empty
    };
    static Key KeyOf(std::string_view name) noexcept;
    bool Holds(const Slot& slot, const Key& key, std::string_view name) const noexcept;
    void Place(const Key& key, std::uint32_t id) noexcept;
    void Rehash(std::size_t slots);

    std::vector<std::string> names_;
    std::vector<Slot> slots_;  // a power of two of them, at most half used
};

}  // namespace somatrix
