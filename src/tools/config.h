// `vesk config`: the settings file "_CONFIG.VSK" as a commented text an author can edit, and back.
#pragma once

namespace vesk {

// argv[0] is "config"; returns the exit status (0 ok, 1 failure, 2 bad usage).
int RunConfigTool(int argc, char** argv);

}  // namespace vesk
