/*
 * Packs a row's values into one byte block and reads them back, given the storage kind of each
 * field on every call. pack sizes the row first, then writes the null bitmap and the values into a
 * single allocation of exactly that size. get walks past the earlier non-null values to reach one
 * field, and unpack reads them all in one pass. Zigzag and varint encoding keep small integers,
 * negative ones included, to one or two bytes.
 */
#include "gateway/packed_row.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vnd {

namespace {

// Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so small negative numbers also get short varints; the
// arithmetic right shift spreads the sign bit.
std::uint64_t zigzag(std::int64_t n) { return (std::uint64_t(n) << 1) ^ std::uint64_t(n >> 63); }

std::int64_t unzigzag(std::uint64_t n) { return std::int64_t(n >> 1) ^ -std::int64_t(n & 1); }

// Each byte carries seven bits: 127 takes one byte and 300 takes two.
std::size_t varintSize(std::uint64_t n) {
    std::size_t size = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++size;
    }
    return size;
}

// The low seven bits go first, with the high bit set on every byte but the last, so 300 is written
// as 0xAC 0x02.
std::uint8_t* putVarint(std::uint8_t* out, std::uint64_t n) {
    while (n >= 0x80) {
        *out++ = std::uint8_t(n | 0x80);
        n >>= 7;
    }
    *out++ = std::uint8_t(n);
    return out;
}

// Reads until a byte without the high bit. There is no end check, so it relies on bytes written by
// putVarint.
const std::uint8_t* getVarint(const std::uint8_t* in, std::uint64_t& n) {
    n = 0;
    int shift = 0;
    while (*in & 0x80) {
        n |= std::uint64_t(*in++ & 0x7f) << shift;
        shift += 7;
    }
    n |= std::uint64_t(*in++) << shift;
    return in;
}

bool holdsKind(const Value& v, StorageKind kind) {
    switch (kind) {
        case StorageKind::Integer:
            return std::holds_alternative<std::int64_t>(v);
        case StorageKind::Float:
            return std::holds_alternative<double>(v);
        case StorageKind::Text:
            return std::holds_alternative<std::string>(v);
    }
    return false;
}

std::size_t bitmapSize(std::size_t fields) { return (fields + 7) / 8; }

// The null flag of field i is bit i % 8 of byte i / 8; for example, 10 fields need 2 bitmap bytes.
bool isNullAt(const std::uint8_t* bitmap, std::size_t field) {
    return bitmap[field / 8] & (1u << (field % 8));
}

// Past the value of a field of this kind.
const std::uint8_t* skip(const std::uint8_t* in, StorageKind kind) {
    std::uint64_t n = 0;
    switch (kind) {
        case StorageKind::Integer:
            return getVarint(in, n);
        case StorageKind::Float:
            return in + sizeof(double);
        case StorageKind::Text:
            in = getVarint(in, n);
            return in + n;
    }
    return in;
}

Value read(const std::uint8_t* in, StorageKind kind) {
    std::uint64_t n = 0;
    switch (kind) {
        case StorageKind::Integer:
            getVarint(in, n);
            return unzigzag(n);
        case StorageKind::Float: {
            double d = 0;
            std::memcpy(&d, in, sizeof d);
            return d;
        }
        case StorageKind::Text: {
            in = getVarint(in, n);
            return std::string(reinterpret_cast<const char*>(in), n);
        }
    }
    return {};
}

}  // namespace

// Dates, times, strings and memos are all stored as text.
StorageKind storageKind(FieldType type) {
    switch (type) {
        case FieldType::Integer:
            return StorageKind::Integer;
        case FieldType::Float:
            return StorageKind::Float;
        default:
            return StorageKind::Text;
    }
}

PackedRow PackedRow::pack(std::span<const StorageKind> kinds, std::span<const Value> values) {
    if (values.size() != kinds.size()) {
        throw std::invalid_argument("linha com número de valores diferente do número de campos");
    }
    // This first pass sizes the block, so the row takes one exact-size allocation and the kind
    // check fails before anything is allocated.
    std::size_t size = bitmapSize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Value& v = values[i];
        if (!isNull(v) && !holdsKind(v, kinds[i])) {
            throw std::invalid_argument("valor de tipo diferente do campo na linha empacotada");
        }
        if (auto* n = std::get_if<std::int64_t>(&v)) {
            size += varintSize(zigzag(*n));
        } else if (std::holds_alternative<double>(v)) {
            size += sizeof(double);
        } else if (auto* s = std::get_if<std::string>(&v)) {
            size += varintSize(s->size()) + s->size();
        }
    }
    PackedRow row;
    row.bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::uint8_t* bitmap = row.bytes_.get();
    // make_unique_for_overwrite leaves the block uninitialized, so the bitmap is cleared before
    // any null bit is set.
    std::memset(bitmap, 0, bitmapSize(kinds.size()));
    std::uint8_t* out = bitmap + bitmapSize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Value& v = values[i];
        if (auto* n = std::get_if<std::int64_t>(&v)) {
            out = putVarint(out, zigzag(*n));
        } else if (auto* d = std::get_if<double>(&v)) {
            std::memcpy(out, d, sizeof *d);
            out += sizeof *d;
        } else if (auto* s = std::get_if<std::string>(&v)) {
            out = putVarint(out, s->size());
            std::memcpy(out, s->data(), s->size());
            out += s->size();
        } else {
            bitmap[i / 8] |= std::uint8_t(1u << (i % 8));
        }
    }
    return row;
}

Value PackedRow::get(std::span<const StorageKind> kinds, int field) const {
    const std::uint8_t* bitmap = bytes_.get();
    if (isNullAt(bitmap, std::size_t(field))) return {};
    const std::uint8_t* in = bitmap + bitmapSize(kinds.size());
    // Reaching a field costs a pass over all earlier fields. Nulls take no bytes and are skipped
    // by their bit.
    for (int i = 0; i < field; ++i) {
        if (!isNullAt(bitmap, std::size_t(i))) in = skip(in, kinds[std::size_t(i)]);
    }
    return read(in, kinds[std::size_t(field)]);
}

std::vector<Value> PackedRow::unpack(std::span<const StorageKind> kinds) const {
    // Fields that are null in the bitmap keep the default Value.
    std::vector<Value> values(kinds.size());
    const std::uint8_t* bitmap = bytes_.get();
    const std::uint8_t* in = bitmap + bitmapSize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (isNullAt(bitmap, i)) continue;
        values[i] = read(in, kinds[i]);
        in = skip(in, kinds[i]);
    }
    return values;
}

}  // namespace vnd
