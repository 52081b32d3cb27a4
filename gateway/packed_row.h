#pragma once
// One row of values packed into a single heap block, so that a record set of many rows costs
// little more than its data: a null bitmap, then each non-null value in field order (integers
// as zigzag varints, floats as 8 bytes, texts as a varint length and the UTF-8 bytes).
// The row does not know its layout; every call takes the storage kinds of the fields.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gateway/field.h"
#include "gateway/value.h"

namespace vnd {

enum class StorageKind : std::uint8_t { Integer, Float, Text };

StorageKind storageKind(FieldType type);

class PackedRow {
public:
    PackedRow() = default;

    // The values must already be of their field's kind (null, int64_t, double or string).
    static PackedRow pack(std::span<const StorageKind> kinds, std::span<const Value> values);

    bool empty() const { return !bytes_; }
    Value get(std::span<const StorageKind> kinds, int field) const;
    std::vector<Value> unpack(std::span<const StorageKind> kinds) const;

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
};

}  // namespace vnd
