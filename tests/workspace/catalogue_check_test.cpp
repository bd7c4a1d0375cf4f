// The catalogue checker as a whole: what the loader tells it and what the trials find,
// each finding once at its place.
#include "workspace/catalogue_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_folder.h"

namespace velk {
namespace {

std::vector<std::string> Lines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) lines.push_back(FindingLine(finding));
  return lines;
}

constexpr const char* kEngineOfX = "E,\"X\",\"Turbo\",1,1,1,1,1,1,1,1,1,1,1\n";
constexpr const char* kChassisX = "C,1,\"X\",1,1,1,1,10,20,1,-1,1,\"\",\"\",0,\"\",\"\",1\n";

TEST(CatalogueCheck, ABookReadAgainIsNoSecondDefinitionAndItsFailureIsToldOnce) {
  test::TestFolder folder;
  folder.Write("Velk.dat", "B,\"A\"\nB,\"B\"\nB,\"A\"\nB,\"A\"\n");
  folder.Write("A.dat", std::string(kEngineOfX) + "M,1,\"Spoiler\",1,1,0,\"\",\"\",\"Cost = Cost + 1\"\n");
  folder.Write("B.dat", kChassisX);
  EXPECT_EQ(
      Lines(CheckCatalogue(folder.Path())),
      std::vector<std::string>{
          "A.dat:1:4: error: the engine 'Turbo' names the chassis 'X', which is not defined before it"});
}

TEST(CatalogueCheck, AFailureOnEveryChassisIsOneFindingAtTheFailingToken) {
  test::TestFolder folder;
  folder.Write("Velk.dat",
               std::string(kChassisX) + kEngineOfX +
                   "C,1,\"Y\",1,1,1,1,10,20,1,-1,1,\"\",\"\",0,\"\",\"\",1\n"
                   "E,\"Y\",\"Jet\",1,1,1,1,1,1,1,1,1,1,1\n"
                   "M,1,\"Joiner\",1,1,0,\"\",\"Level < 3\",\"Cost = Cost + 1;Cost = Cost * 'x'\"\n");
  EXPECT_EQ(Lines(CheckCatalogue(folder.Path())),
            std::vector<std::string>{
                "Velk.dat:5:64: error: modification 'Joiner' on chassis 'X' and 'Y': Error in "
                "statement 'Cost = Cost * 'x'': the text 'x' stands where a number is needed"});
}

}  // namespace
}  // namespace velk
