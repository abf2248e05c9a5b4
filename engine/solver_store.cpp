// Packing positions for the solver and its visited table.
#include "engine/solver_store.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Gives the lanes of a position that can change a fixed place in a few 64-bit words, and converts
// positions to and from that form. The constructor settles the layout through add and addBlock,
// which both ask place for room; pack, repackBars and unpack only read it. Fields are added blocks
// first, then the rest, with the bars' fields in one unbroken run, and pack depends on walking
// them in that order. The remainder sets up the visited table's slot array on bulk memory, whose
// release must be given the byte count that was allocated.
StateCodec::StateCodec(const Rules& rules, const GameState& start) : m_template(start)
{
    const int n = std::min(rules.blockCount(), MAX_BLOCKS);
    const auto& blocks = rules.level().blocks;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int defX = static_cast<int>(std::clamp<std::int64_t>(blocks[k].x, -128, 127));
        const int defY = static_cast<int>(std::clamp<std::int64_t>(blocks[k].y, -128, 127));
        // The range is stretched to take in the start cell and the level's own cell, so neither
        // falls outside its field. With both on an 8-wide board, x runs from -2 to 7, a span of 9,
        // which needs 4 bits.
        addBlock(
            i, std::min({-2, int{start.px[k]}, defX}), std::max({rules.width() - 1, int{start.px[k]}, defX}),
            std::min({-1, int{start.py[k]}, defY}), std::max({rules.height() - 1, int{start.py[k]}, defY}));
    }
    // The range covers every mask up to the highest set bit: 0b101 has bit width 3, so the highest
    // value is 7 and the field takes 3 bits.
    if (start.frozen != 0) // frost only ever clears
        add(offsetof(GameState, frozen), Kind::u16, 0, (1 << std::bit_width(start.frozen)) - 1);
    const int bars = static_cast<int>(std::min<std::size_t>(rules.bars().size(), MAX_BARS));
    m_barFieldsBegin = m_count;
    for (int b = 0; b < bars; ++b) {
        const auto k = static_cast<std::size_t>(b);
        const BarDef& bar = rules.bars()[k];
        const int p = start.bpos[k];
        // The start position widens the bar's own limits, so a bar that starts outside them still
        // packs.
        add(offsetof(GameState, bpos) + k, Kind::s8,
            static_cast<int>(std::clamp<std::int64_t>(std::min<std::int64_t>(bar.lo, p), -128, 127)),
            static_cast<int>(std::clamp<std::int64_t>(std::max<std::int64_t>(bar.hi, p), -128, 127)));
        // A step of 1 gives the range -1 to 1 in 2 bits; a step of 0 gives an empty span, and add
        // then makes no field.
        const int m = std::min(std::abs(int{start.bdir[k]}), 128); // steps only ever change sign
        add(offsetof(GameState, bdir) + k, Kind::s8, std::max(-128, -m), std::min(127, m));
    }
    m_barFieldsEnd = m_count;
    const int gens = static_cast<int>(std::min<std::size_t>(rules.gens().size(), MAX_GENS));
    for (int g = 0; g < gens; ++g) {
        const auto k = static_cast<std::size_t>(g);
        const int size = static_cast<int>(std::min<std::size_t>(rules.gens()[k].size(), 255));
        add(offsetof(GameState, genNext) + k, Kind::u8, start.genNext[k],
            std::max<int>(start.genNext[k], size));
    }
    if (rules.hasFuse()) // the clock only counts up, and saturates
        add(offsetof(GameState, clock), Kind::s16, start.clock, 32767);
}

std::pair<int, int> StateCodec::place(int bits)
{
    // A field never straddles two words, so one shift and mask reads it. With 60 bits used, an
    // 8-bit field opens the next word at shift 0 and the last 4 bits stay unused.
    if (m_usedBits + bits > 64) {
        ++m_words;
        m_usedBits = 0;
    }
    const std::pair<int, int> at{m_words - 1, m_usedBits};
    m_usedBits += bits;
    return at;
}

void StateCodec::add(std::size_t offset, Kind kind, int lowest, int highest)
{
    if (highest <= lowest)
        return; // one possible value: kept in the template
    const int bits = std::bit_width(static_cast<unsigned>(highest - lowest));
    const auto [word, shift] = place(bits);
    const bool isSigned = kind == Kind::s8 || kind == Kind::s16;
    // The cut is 32 less the lane's width, the shift that pushes a neighbouring lane's bits out of
    // a 32-bit value.
    const auto cut = static_cast<std::uint8_t>(kind == Kind::s8 || kind == Kind::u8 ? 24 : 16);
    m_fields[static_cast<std::size_t>(m_count++)] = Field{static_cast<std::uint16_t>(offset),
                                                          isSigned,
                                                          cut,
                                                          static_cast<std::uint8_t>(word),
                                                          static_cast<std::uint8_t>(shift),
                                                          static_cast<std::uint8_t>(bits),
                                                          lowest};
}

// Unlike add, this makes a field even when the block cannot move. The constructor adds blocks in
// order from 0, so block i's field sits at index i, which repackBlock, blockAt and
// differOnlyInBlock rely on.
void StateCodec::addBlock(int i, int xLowest, int xHighest, int yLowest, int yHighest)
{
    const int xBits = std::bit_width(static_cast<unsigned>(xHighest - xLowest));
    const int yBits = std::bit_width(static_cast<unsigned>(yHighest - yLowest));
    const auto [word, shift] = place(xBits + yBits);
    m_blockFields[static_cast<std::size_t>(m_blockCount++)] =
        BlockField{static_cast<std::uint8_t>(i),      static_cast<std::uint8_t>(xBits),
                   static_cast<std::uint8_t>(yBits),  static_cast<std::uint8_t>(word),
                   static_cast<std::uint8_t>(shift),  static_cast<std::int16_t>(xLowest),
                   static_cast<std::int16_t>(yLowest)};
}

namespace {

// The lanes after `clock` (the move count) keep a 16-bit read at the last lane inside the struct.
static_assert(offsetof(GameState, clock) + 2 < sizeof(GameState));

int readLane(const unsigned char* base, std::uint16_t offset, bool isSigned, std::uint8_t cut)
{
    std::uint16_t raw16;
    std::memcpy(&raw16, base + offset, 2);
    // For an 8-bit lane on a little-endian machine, bytes FE 05 read as 0x05FE; shifting left by
    // 24 drops the 05, and the arithmetic shift back gives -2.
    const std::uint32_t raw = std::uint32_t{raw16} << cut;
    return isSigned ? static_cast<std::int32_t>(raw) >> cut : static_cast<int>(raw >> cut);
}

void writeLane(unsigned char* base, std::uint16_t offset, std::uint8_t cut, int value)
{
    // An 8-bit lane is written as a single byte, since a 16-bit store would overwrite the lane
    // after it.
    if (cut == 24) {
        base[offset] = static_cast<unsigned char>(value);
    } else {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(base + offset, &v, 2);
    }
}

} // namespace

// Fields are placed word by word, so each word is gathered in a register and written once.
bool StateCodec::pack(const GameState& s, Key& out) const
{
    std::uint64_t word = 0;
    int at = 0;
    const auto put = [&](int w, std::uint64_t bits) {
        // Word indexes never decrease along the fields, so a change of index means the gathered
        // word is complete. The last word has no successor to flush it and is stored after the
        // loops.
        if (w != at) {
            out[static_cast<std::size_t>(at)] = word;
            word = 0;
            at = w;
        }
        word |= bits;
    };
    // Out-of-range bits are collected and tested once after the loop. A value below the lowest
    // wraps to a huge unsigned number, so it leaves bits above the field just as one too large
    // does.
    std::uint32_t outside = 0;
    for (int b = 0; b < m_blockCount; ++b) {
        const BlockField& f = m_blockFields[static_cast<std::size_t>(b)];
        const auto x = static_cast<std::uint32_t>(s.px[f.block] - f.xLowest);
        const auto y = static_cast<std::uint32_t>(s.py[f.block] - f.yLowest);
        outside |= (x >> f.xBits) | (y >> f.yBits);
        put(f.word, std::uint64_t{x | (y << f.xBits)} << f.shift);
    }
    if (outside != 0)
        return false;
    const auto* base = reinterpret_cast<const unsigned char*>(&s);
    for (int f = 0; f < m_count; ++f) {
        const Field& field = m_fields[static_cast<std::size_t>(f)];
        const auto v = static_cast<std::uint64_t>(readLane(base, field.offset, field.isSigned, field.cut) -
                                                  field.lowest);
        // A negative difference sign-extends to 64 bits and fails here too. By now earlier words
        // may already be in `out`, so its contents mean nothing after a false return.
        if (v >> field.bits)
            return false;
        put(field.word, v << field.shift);
    }
    out[static_cast<std::size_t>(at)] = word;
    return true;
}

// `out` must already hold a packed key, since only the bars' bits are replaced. A false return can
// leave some of them rewritten.
bool StateCodec::repackBars(const GameState& s, Key& out) const
{
    const auto* base = reinterpret_cast<const unsigned char*>(&s);
    for (int f = m_barFieldsBegin; f < m_barFieldsEnd; ++f) {
        const Field& field = m_fields[static_cast<std::size_t>(f)];
        const auto v = static_cast<std::uint64_t>(readLane(base, field.offset, field.isSigned, field.cut) -
                                                  field.lowest);
        if (v >> field.bits)
            return false;
        const std::uint64_t mask = ((std::uint64_t{1} << field.bits) - 1) << field.shift;
        out[field.word] = (out[field.word] & ~mask) | (v << field.shift);
    }
    return true;
}

void StateCodec::unpack(const std::uint64_t* in, GameState& out) const
{
    // The template goes in first because lanes without a field get their value from nowhere else;
    // the loops then overwrite the packed ones.
    out = m_template;
    for (int b = 0; b < m_blockCount; ++b) {
        const BlockField& f = m_blockFields[static_cast<std::size_t>(b)];
        const std::uint64_t v = in[f.word] >> f.shift;
        out.px[f.block] = static_cast<std::int8_t>(static_cast<int>(v & ((1u << f.xBits) - 1)) + f.xLowest);
        out.py[f.block] =
            static_cast<std::int8_t>(static_cast<int>((v >> f.xBits) & ((1u << f.yBits) - 1)) + f.yLowest);
    }
    auto* base = reinterpret_cast<unsigned char*>(&out);
    for (int f = 0; f < m_count; ++f) {
        const Field& field = m_fields[static_cast<std::size_t>(f)];
        const auto v = static_cast<int>((in[field.word] >> field.shift) & ((1ull << field.bits) - 1));
        writeLane(base, field.offset, field.cut, v + field.lowest);
    }
}

VisitedTable::VisitedTable(std::size_t expected)
{
    // Slots are a power of two because probing wraps with a mask and the home slot is a shift of
    // the hash. Expecting 1000 entries gives 1429, rounded up to 2048, which holds them without
    // doubling.
    resize(std::bit_ceil(std::max<std::size_t>(64, expected * 10 / 7 + 1)));
    m_slots = allocate(m_size);
    m_peakBytes = m_size * sizeof(std::uint64_t);
}

VisitedTable::~VisitedTable()
{
    release(m_slots, m_size);
}

namespace {

constexpr std::size_t BULK_BYTES = std::size_t{1} << 20; // smaller blocks come from the heap
// A huge page covers a 2 MiB-aligned stretch of a mapping, so blocks are mapped in whole, aligned huge
// pages: otherwise the start of every array, all that a short search (most hints) touches, would
// fault in page by page.
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

std::size_t mappedBytes(std::size_t bytes)
{
    return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
}

} // namespace

void* bulkAllocate(std::size_t bytes, bool zeroed)
{
#if defined(__linux__)
    if (bytes >= BULK_BYTES) {
        const std::size_t size = mappedBytes(bytes);
        // One huge page more than needed is mapped, so an aligned start lies inside wherever the
        // mapping lands. For a 2 MiB block mapped at 3 MiB, the block starts at 4 MiB, and 1 MiB
        // is unmapped on each side of it.
        void* raw =
            mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
        if (aligned > start)
            munmap(raw, aligned - start);
        if (aligned + size < start + size + HUGE_PAGE)
            munmap(reinterpret_cast<void*>(aligned + size), start + HUGE_PAGE - aligned);
        void* p = reinterpret_cast<void*>(aligned);
        // This is only a hint: the mapping works with ordinary pages if it is refused, so the
        // result is not checked.
        madvise(p, size, MADV_HUGEPAGE);
        return p;
    }
#endif
    // At least one byte is requested, because malloc(0) may return null, which would be taken for
    // a failure.
    const std::size_t size = std::max<std::size_t>(bytes, 1);
    void* p = zeroed ? std::calloc(size, 1) : std::malloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void bulkRelease(void* p, std::size_t bytes)
{
#if defined(__linux__)
    // The size alone tells mapped blocks from heap ones, so `bytes` must equal the amount
    // allocated. A null pointer with 0 bytes, as an unused ScratchArray passes, reaches free,
    // which ignores it.
    if (bytes >= BULK_BYTES) {
        munmap(p, mappedBytes(bytes));
        return;
    }
#endif
    std::free(p);
}
