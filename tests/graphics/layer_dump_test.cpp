/*
 * Checks the JSON layer dump while a background transition is running. Spaces and newlines are
 * removed first, so the expected substrings match whatever indentation the formatter uses.
 */
#include "graphics/layer_dump.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "graphics/transitions.h"

namespace vesk::test {
namespace {

std::string Compact(const std::string& json) {
  std::string out;
  for (char c : json) {
    if (c != ' ' && c != '\n') out += c;
  }
  return out;
}

TEST(LayerDump, SolidColoursEmptyLayersAndARunningTransition) {
  GraphicsGame g;
  SetBackground(*g.e, "Sf80", kNoEffect);
  g.Compose();
  // The second background is set with effect 2 after a composed frame, so the dump shows the new
  // SF80 background together with a running transition of effect 2.
  SetBackground(*g.e, "SF80", 2);
  g.Compose();
  const std::string json = Compact(FormatLayerStackJson(*g.e, 2));
  EXPECT_NE(json.find("\"background\":{\"name\":\"SF80\",\"colour\":\"F08000\",\"mode\":0,"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"characters\":{\"count\":0,\"pattern\":0,\"drawn\":[]}"),
            std::string::npos);
  EXPECT_NE(json.find("\"objects\":[],\"overlay\":null,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"transition\":{\"effect\":2,\"progress\":239}"), std::string::npos) << json;
}

}  // namespace
}  // namespace vesk::test
