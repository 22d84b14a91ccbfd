#pragma once
// Where the running program lies, for finding what an installed game keeps beside it: the
// modules in <prefix>/lib/velm and the content in <prefix>/share/velm when velm is in
// <prefix>/bin.
#include <string>

namespace engine {

// The folder of the running executable, or empty when the system does not say.
std::string ExecutableFolder();

// "<prefix>/<relative>" for an executable in "<prefix>/bin", when that folder exists; else
// empty (a program run from its build folder).
std::string InstalledFolder(const std::string& relative);

}  // namespace engine
