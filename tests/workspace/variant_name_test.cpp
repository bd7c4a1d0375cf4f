// The name a variant takes: a count after its source's name, counting on from a count
// that is already there.
#include <gtest/gtest.h>

#include "workspace/variant_name.h"

namespace velk::test {
namespace {

TEST(VariantName, CountsOnFromTheSourcesName) {
  const struct {
    const char* source;
    const char* variant;
  } cases[] = {
      {"Nightrunner", "Nightrunner (2)"},
      {"Nightrunner (2)", "Nightrunner (3)"},
      {"Nightrunner (9)", "Nightrunner (10)"},
      {"Mk (2) Scout", "Mk (2) Scout (2)"},  // a count inside the name is part of it
      {"Nightrunner(2)", "Nightrunner(2) (2)"},
      {"Nightrunner ()", "Nightrunner () (2)"},
      {"Nightrunner (x)", "Nightrunner (x) (2)"},
      {"Nightrunner (-1)", "Nightrunner (-1) (2)"},
      {"Nightrunner (+1)", "Nightrunner (+1) (2)"},
      {"Nightrunner (0)", "Nightrunner (0) (2)"},
      {"Nightrunner (99999999999999999999999)", "Nightrunner (99999999999999999999999) (2)"},
      {" (4)", " (5)"},
      {"", "(2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(VariantName(c.source), c.variant) << c.source;
}

}  // namespace
}  // namespace velk::test
