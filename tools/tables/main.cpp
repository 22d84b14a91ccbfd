// velm-tables: builds the table sources into the game's .bytes files, dumps them back, and
// checks a story before it ships.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tables/TableCommands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tables_tool::RunCommandLine(args, std::cout, std::cerr);
}
