// The checker for book authors: the catalogue loaded as start-up loads it, with what the
// loader refuses, drops or reads doubtfully, and each modification tried alone on each
// chassis on the preview engine; every finding with its book, line and reason.
#pragma once

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "catalogue/finding.h"

namespace velk {

// The books that an author asks for besides those in use: given by their file names in
// the program folder ("Extra.dat"), or every book file of the folder. They are read after
// the books in use, as if a last book line named each.
struct BooksToCheck {
  std::vector<std::string> files;
  bool all = false;
};

// What a check found, and how much it read: the books (their files, read whole or up to
// a stop) and their records.
struct CatalogueChecked {
  std::vector<Finding> findings;
  int books = 0;
  int records = 0;
};

// Sorted by book and line, each finding once. A stop requested while the check runs ends
// it within one trial, with what it had found: the program may be closing. Given files,
// only the findings in those files are kept, and only those files are counted.
CatalogueChecked CheckBooks(const std::filesystem::path& program_folder, const BooksToCheck& books,
                            std::stop_token stop = {});

// The books in use, as start-up reads them.
std::vector<Finding> CheckCatalogue(const std::filesystem::path& program_folder, std::stop_token stop = {});

}  // namespace velk
