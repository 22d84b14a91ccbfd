#pragma once
// The base of every table record, and the helper that gives a record its Read from its field list.
//
// A record type lists its fields once, in file order, in a static Fields(self, visitor) template;
// reading, writing and the text form of the toolchain all walk that one list.
#include "game/tables/BinaryReader.h"
#include "game/tables/FieldReader.h"

// What a table does with a second record of a number it already holds.
enum class DuplicateRule {
  Error,      // a data error: reported with file, record index and byte offset; the first is kept
  KeepFirst,  // the later record is ignored (the chat tables)
};

class BReader {
 public:
  virtual ~BReader() = default;
  // True when the reader is before the end of its bytes (then a record reads its fields);
  // false at the end, or without a reader.
  virtual bool Read(BinaryReader* reader) { return reader != nullptr && !reader->AtEnd(); }
  // Stores the record in its table; true when it was stored, false when the number was taken.
  // The contents move into the table: the record is spent afterwards.
  // The base stores nothing.
  virtual bool Regist() { return true; }
  // The record number, the key of its table.
  virtual int NUM() const { return 0; }
};

template <class Derived>
class Record : public BReader {
 public:
  // Reads the fields in file order. False at the end of the bytes, or when the bytes ran out in
  // the middle of the record (then reader->Failed() says where).
  bool Read(BinaryReader* reader) override {
    if (!BReader::Read(reader)) return false;
    FieldReader visitor{*reader};
    Derived::Fields(static_cast<Derived&>(*this), visitor);
    return !reader->Failed();
  }
};
