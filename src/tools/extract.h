// `vesk extract`: copies entries of a resource container out to files.
#pragma once

namespace vesk {

int RunExtractTool(int argc, char** argv);

}  // namespace vesk
