/*
 * Checks a collection that keeps items in the order of adding and finds them by a key compared
 * without regard to case. The same entries are reached by key, by position from 1 and by
 * iteration, so the tests change a collection one way and look at it through the others. Removals
 * matter most, since they shift the positions of later entries while their keys must still lead to
 * them. Each test builds its own collection.
 */
#include "catalogue/keyed_collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velk {
namespace {

std::vector<std::string> Items(const KeyedCollection<std::string>& collection) {
  std::vector<std::string> items;
  for (const auto& entry : collection) items.push_back(entry.item);
  return items;
}

TEST(KeyedCollection, KeepsTheOrderOfAddingAndCountsPositionsFromOne) {
  KeyedCollection<std::string> books;
  ASSERT_TRUE(books.Add("All", "All"));
  ASSERT_TRUE(books.Add("Core", "Core"));
  ASSERT_TRUE(books.Add("Drones", "Drones"));
  EXPECT_EQ(Items(books), (std::vector<std::string>{"All", "Core", "Drones"}));
  EXPECT_EQ(books.At(1), "All");
  EXPECT_EQ(books.At(3), "Drones");
  EXPECT_EQ(books.PositionOf("core"), 2);
  // With three entries only positions 1 to 3 exist; both neighbours of that range throw.
  EXPECT_THROW(books.At(4), std::out_of_range);
  EXPECT_THROW(books.At(0), std::out_of_range);
}

TEST(KeyedCollection, ComparesKeysWithoutRegardToCaseAndRefusesAnExistingKey) {
  KeyedCollection<int> numbers;
  ASSERT_TRUE(numbers.Add(1, "Sedan"));
  EXPECT_FALSE(numbers.Add(2, "SEDAN"));
  EXPECT_EQ(numbers.Count(), 1);
  ASSERT_NE(numbers.Find("sEdAn"), nullptr);
  EXPECT_EQ(*numbers.Find("sedan"), 1);
  // The refused second add changed neither the item nor the spelling of the key.
  EXPECT_EQ(numbers.KeyAt(1), "Sedan");
  EXPECT_EQ(numbers.Find("Coupe"), nullptr);
}

TEST(KeyedCollection, RemovesByKeyOrPositionAndStillFindsTheRest) {
  KeyedCollection<std::string> names;
  for (const char* name : {"a", "b", "c", "d"}) names.Add(name, name);
  EXPECT_TRUE(names.Remove("B"));
  // With "b" gone, position 1 is "a", which leaves "c" and "d" at 1 and 2. Position 3 is then past
  // the end, and RemoveAt answers false where At would throw.
  EXPECT_TRUE(names.RemoveAt(1));
  EXPECT_FALSE(names.Remove("b"));
  EXPECT_FALSE(names.RemoveAt(3));
  EXPECT_EQ(Items(names), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(names.PositionOf("d"), 2);
  // A removed key is free again, and its new entry goes to the end, not to its old place.
  EXPECT_TRUE(names.Add("b", "b"));
  EXPECT_EQ(names.PositionOf("b"), 3);
  names.Clear();
  EXPECT_TRUE(names.Empty());
  EXPECT_FALSE(names.Contains("c"));
}

TEST(KeyedCollection, FindsEveryKeyOfALargeCollectionAfterGrowthAndRemovals) {
  KeyedCollection<int> numbers;
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(numbers.Add(i, "Key " + std::to_string(i)));
  for (int i = 0; i < 2000; i += 3) ASSERT_TRUE(numbers.Remove("KEY " + std::to_string(i)));
  for (int i = 0; i < 2000; ++i) {
    const int* found = numbers.Find("key " + std::to_string(i));
    if (i % 3 == 0) {
      EXPECT_EQ(found, nullptr) << i;
    } else {
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(*found, i);
    }
  }
  // The loop removed 0, 3, up to 1998, which is 667 entries, and 2000 - 667 = 1333. As 0 was among
  // them, the item 1 now stands first.
  EXPECT_EQ(numbers.Count(), 1333);
  EXPECT_EQ(numbers.At(1), 1);
  EXPECT_FALSE(numbers.Add(5, "KEY 5"));
}

}  // namespace
}  // namespace velk
