// Where the build put what the tests read and run. The paths live in one generated source file,
// so a build in another folder recompiles that file alone instead of every test.
#pragma once

namespace vesk::test {

const char* TestDataDir();  // tests/data in the source tree
const char* VeskBinary();   // the built vesk program
const char* SourceDir();    // the top of the source tree
const char* DemoDir();      // the demo game as the build made it

}  // namespace vesk::test
