#pragma once
// A small window that holds one of each thing the format has: nested
// frames, control arrays stored out of order, a combo box with and one
// without entries, a picture and a property holding none, an escaped
// position, a tag, a line array, an external control and a menu with
// sub-entries. Tests build its description with the writer and patch it.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "description/Model.h"

namespace lukora::description::sample {

// A 2 x 1 pixel, 24-bit BMP file (62 bytes).
std::vector<uint8_t> TinyBmp();
// A 1 x 1 pixel ICO file.
std::vector<uint8_t> TinyIco();

Font Gothic(uint32_t size = 90000, uint16_t weight = 400);

// A property by its name in the class's table.
Property Prop(ClassCode cls, std::string_view name, Value value);
Record Control(std::string name, ClassCode cls, Properties properties,
               Records children = {});
Record Member(std::string name, ClassCode cls, uint16_t index, Properties properties,
              Records children = {});

// The window described above. Its pictures and external data live in its
// storage.
Description Window();

// The record of that name (and index, for an array member), or nullptr.
const Record* Find(const Description& d, std::string_view name, int index = -1);
// The same, for a record that must be there: throws, and so fails the test,
// when it is not.
const Record& Get(const Description& d, std::string_view name, int index = -1);
Record& Get(Description& d, std::string_view name, int index = -1);

// The value of the record's property of that name. Throws, and so fails the
// test, when the record or the property is not there.
const Value& ValueOf(const Description& d, std::string_view record, std::string_view property,
                     int index = -1);
Value& ValueOf(Description& d, std::string_view record, std::string_view property,
               int index = -1);

// The offset of the one place where the pattern stands within [from, to);
// fails the test when it stands nowhere or more than once.
size_t FindBytes(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> pattern,
                 size_t from = 0, size_t to = SIZE_MAX);

// A record's length, from its size word.
size_t RecordSize(const std::vector<uint8_t>& bytes, size_t offset);
// Where a record read from the bytes ends: its offset plus its length.
size_t RecordEnd(const std::vector<uint8_t>& bytes, const Record& record);

// FindBytes within one record's bytes: the record itself, or the one of that
// name (and index) in the tree read from the bytes. Throws, and so fails the
// test, when the tree has no such record.
size_t FindInRecord(const std::vector<uint8_t>& bytes, const Record& record,
                    std::initializer_list<uint8_t> pattern);
size_t FindInRecord(const std::vector<uint8_t>& bytes, const Description& tree,
                    std::string_view name, std::initializer_list<uint8_t> pattern,
                    int index = -1);

}  // namespace lukora::description::sample
