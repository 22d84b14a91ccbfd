#pragma once
// The route graph's node file: plain UTF-8 text, one record per line. The first line is a header
// and is skipped; every other line is one record of five fields separated by "|":
//
//   number | children | size | offset | align
//   1      | 2,3      | 0,0  | 0,0    |
//
//   number    a whole number, unique in the file; the first record is the root
//   children  whole numbers separated by ","; empty items are skipped; may be empty
//   size      "width,height": a width or height of 0 takes the unit size; any other number of
//             items gives the unit size (the items must still be numbers)
//   offset    "x,y" added to the laid-out position; any other number of items gives 0,0
//   align     L, C or R (the per-node alignment); empty keeps L
//
// A trailing newline and carriage returns are accepted; a blank line inside the file is an error.
// Every error names its line (counting the header as line 1) and its field. The structure checks
// (every child names a record, every node is reachable, no cycle) come with the column search.
#include <string>
#include <string_view>
#include <vector>

#include "game/graph/Configuration.h"
#include "game/graph/NodeData.h"

namespace Timeline3 {

struct NodeFileError {
  int line = 0;       // from 1; 0: the file as a whole
  std::string field;  // "number", "children", "size", "offset", "align"; empty: the whole line
  std::string message;

  // "line 4, field size: '-3' is a negative size"
  std::string Describe() const;
};

struct NodeFile {
  std::vector<NodeData> records;  // in file order
  std::vector<NodeFileError> errors;
  bool Ok() const { return errors.empty(); }
};

// Reads the records of a node file; the unit size of the configuration fills in zero sizes.
NodeFile ParseNodeFile(std::string_view text, const Configuration& config);

}  // namespace Timeline3
