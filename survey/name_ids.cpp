// name_ids.cpp - the open-addressed table of names: linear probing, at most half full.
#include "name_ids.h"

#include <cstring>
#include <functional>

namespace somatrix {
namespace {

constexpr std::size_t kFirstSlots = 64;
// Names of this many bytes at most are held in their slot's two words.
constexpr std::size_t kWordBytes = 16;

std::uint64_t Load8(const char* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t Load4(const char* bytes) noexcept {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t Mix(std::uint64_t h) noexcept {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

}  // namespace

// The words of a short name cover every byte, loaded from both ends (overlapping where it is shorter than
// the loads): with the length they tell it from any other name.
NameIds::Key NameIds::KeyOf(std::string_view name) noexcept {
    Key key{{0, 0}, name.size(), 0};
    const char* bytes = name.data();
    const std::size_t n = name.size();
    if (n > kWordBytes) {
        key.hash = Mix(std::hash<std::string_view>{}(name));
        return key;
    }
    if (n >= 8) {
        key.words[0] = Load8(bytes);
        key.words[1] = Load8(bytes + n - 8);
    } else if (n >= 4) {
        key.words[0] = Load4(bytes) | Load4(bytes + n - 4) << 32;
    } else if (n > 0) {
        key.words[0] = static_cast<unsigned char>(bytes[0]) | std::uint64_t{static_cast<unsigned char>(bytes[n / 2])} << 8 |
                       std::uint64_t{static_cast<unsigned char>(bytes[n - 1])} << 16;
    }
    key.hash = Mix((key.words[0] * 0x9e3779b97f4a7c15ull) ^ (key.words[1] * 0xc2b2ae3d27d4eb4full) ^ n);
    return key;
}

bool NameIds::Holds(const Slot& slot, const Key& key, std::string_view name) const noexcept {
    if (slot.key.hash != key.hash || slot.key.size != key.size) return false;
    if (key.size <= kWordBytes) return slot.key.words[0] == key.words[0] && slot.key.words[1] == key.words[1];
    return names_[slot.id] == name;
}

std::uint32_t NameIds::Find(std::string_view name) const noexcept {
    if (slots_.empty()) return kNone;
    const Key key = KeyOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = key.hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.id == kNone) return kNone;
        if (Holds(slot, key, name)) return slot.id;
    }
}

void NameIds::Place(const Key& key, std::uint32_t id) noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = key.hash & mask;
    while (slots_[s].id != kNone) s = (s + 1) & mask;
    slots_[s] = {key, id};
}

std::uint32_t NameIds::Add(std::string_view name) {
    if (2 * (names_.size() + 1) > slots_.size()) Rehash(slots_.empty() ? kFirstSlots : 2 * slots_.size());
    const auto id = static_cast<std::uint32_t>(names_.size());
    names_.emplace_back(name);
    Place(KeyOf(name), id);
    return id;
}

void NameIds::Rehash(std::size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{{{0, 0}, 0, 0}, kNone});
    for (const Slot& slot : old) {
        if (slot.id != kNone) Place(slot.key, slot.id);
    }
}

void NameIds::Clear() noexcept {
    names_.clear();
    slots_.clear();
}

}  // namespace somatrix
