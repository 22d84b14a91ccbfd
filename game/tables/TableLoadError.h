#pragma once
// A data error met while a table file was read: a record cut short by the end of the file, or a
// second record of a number in a table whose rule forbids it.
#include <cstddef>
#include <string>

struct TableLoadError {
  std::string file;          // the file name, e.g. "Achievement.bytes"
  size_t recordIndex = 0;    // index of the record in the file, from 0
  size_t byteOffset = 0;     // where that record (or the field that failed) starts
  std::string message;       // what is wrong

  // "Achievement.bytes: record 3 at byte 72: duplicate number 10002"
  std::string Describe() const;
};
