// `vesk disasm`: shows the records, labels and strings of a compiled script.
#pragma once

namespace vesk {

int RunDisasmTool(int argc, char** argv);

}  // namespace vesk
