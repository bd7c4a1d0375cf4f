/*
 * Joins small hand-built PDFs with JoinPdfs and checks the resulting bytes by searching their
 * text. MakePdf lays out objects, table and trailer, and PagesPdf builds on it and on Stream to
 * give documents whose pages can be told apart by their texts. Join runs the joiner and hands back
 * its bytes, where TableFaults follows startxref to the table and the entries in use to their
 * objects. The refusal test calls JoinPdfs directly, because it needs the missing result and the
 * reason together.
 */
#include "files/pdf_join.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace velk::test {
namespace {

// A PDF as the sheet's renderer lays one out: the objects in the order given, their
// cross-reference table and a trailer naming the catalogue and the information.
std::string MakePdf(const std::vector<std::pair<int, std::string>>& objects, int root, int info = 0) {
  std::string pdf = "%PDF-1.4\n%\xD3\xEB\xE9\xE1\n";
  int size = 1;
  std::vector<std::pair<int, std::size_t>> offsets;
  for (const auto& [number, body] : objects) {
    // The offset is taken before the object is written, so it is that of the first digit of its
    // number. The objects may come in any order, since the table looks them up by number.
    offsets.emplace_back(number, pdf.size());
    pdf += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    // Size is one more than the highest number, because entry 0 counts too: objects 1, 2, 3, 10
    // and 11 give 12.
    size = std::max(size, number + 1);
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
  for (int number = 1; number < size; ++number) {
    // A number that no object uses keeps offset 0; of two objects with the same number, the later
    // one's offset wins.
    std::size_t offset = 0;
    for (const auto& [n, at] : offsets) {
      if (n == number) offset = at;
    }
    char entry[32];
    // Ten digits, a space, five digits, a space, the letter, a space and the newline make 20
    // bytes, the fixed entry size that TableFaults steps by.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  // An info of 0 leaves the /Info line out; 0 is free to mean none because object 0 is the head of
  // the free list.
  pdf += "trailer\n<</Size " + std::to_string(size) + "\n/Root " + std::to_string(root) + " 0 R" +
         (info ? "\n/Info " + std::to_string(info) + " 0 R" : std::string()) + ">>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF";
  return pdf;
}

std::string Stream(const std::string& data) {
  // The length counts the data alone, not the newline before endstream, so data may itself contain
  // "endobj" or "endstream".
  return "<</Length " + std::to_string(data.size()) + ">> stream\n" + data + "\nendstream";
}

// A file of one page per text, each page drawing its text; the page tree is object 2.
std::string PagesPdf(const std::vector<std::string>& texts) {
  std::vector<std::pair<int, std::string>> objects = {{1, "<</Creator (test)>>"}};
  std::string kids;
  // Pages take the even numbers from 10 and their streams the odd ones after them: two texts give
  // pages 10 and 12, streams 11 and 13, and kids "10 0 R 12 0 R ". Numbers 4 to 9 stay unused.
  int number = 10;
  for (const std::string& text : texts) {
    objects.emplace_back(number + 1, Stream("BT (" + text + ") Tj ET"));
    objects.emplace_back(number, "<</Type /Page\n/Parent 2 0 R\n/Contents " + std::to_string(number + 1) + " 0 R>>");
    kids += std::to_string(number) + " 0 R ";
    number += 2;
  }
  objects.emplace_back(2, "<</Type /Pages\n/Count " + std::to_string(texts.size()) + "\n/Kids [" + kids + "]>>");
  objects.emplace_back(3, "<</Type /Catalog\n/Pages 2 0 R>>");
  return MakePdf(objects, 3, 1);
}

// What the joined file's table says against where each object stands: every entry in
// use must point at its own object's beginning.
std::vector<std::string> TableFaults(const std::string& pdf) {
  std::vector<std::string> faults;
  // The 10 skips "startxref\n" itself, and stoul stops at the line end after the digits.
  const std::size_t start = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
  if (pdf.compare(start, 5, "xref\n") != 0) return {"startxref does not point at the table"};
  // Steps over the "0 N" line to entry 0. The count from 0 below holds only for a table in one
  // section.
  std::size_t line = pdf.find('\n', start + 5) + 1;
  for (int number = 0; pdf.compare(line, 7, "trailer") != 0; ++number, line += 20) {
    const std::string entry = pdf.substr(line, 20);
    // A malformed entry ends the check at once, since the positions after it could no longer be
    // trusted to fall on entries.
    if (entry.size() != 20 || entry.substr(18) != " \n") return {"entry " + std::to_string(number) + " is no entry"};
    if (entry[17] != 'n') continue;
    const std::string object = std::to_string(number) + " 0 obj\n";
    if (pdf.compare(std::stoul(entry.substr(0, 10)), object.size(), object) != 0)
      faults.push_back("object " + std::to_string(number) + " is not where the table says");
  }
  return faults;
}

std::string Join(const std::vector<std::string>& pdfs) {
  // The views borrow the strings of pdfs, which outlive the call.
  std::vector<std::string_view> views(pdfs.begin(), pdfs.end());
  std::string failure;
  const auto joined = JoinPdfs(views, failure);
  // A refusal fails the test without stopping it, and the caller goes on with an empty string.
  EXPECT_TRUE(joined) << failure;
  return joined.value_or("");
}

TEST(PdfJoinTest, PagesFollowInTheOrderGivenUnderOneTree) {
  const std::string joined = Join({PagesPdf({"A1"}), PagesPdf({"B1", "B2"}), PagesPdf({"C1"})});
  EXPECT_EQ(TableFaults(joined), std::vector<std::string>{});
  // The files' trees, numbered on, hang from the new one, which counts every page.
  const std::size_t root = joined.rfind("<</Type /Catalog\n/Pages ");
  ASSERT_NE(root, std::string::npos);
  // 24 is the length of the text searched for above, so this cuts out the digits of the tree's
  // object number, up to the space before its generation.
  const std::string pages = joined.substr(root + 24, joined.find(' ', root + 24) - root - 24);
  const std::size_t tree = joined.find(pages + " 0 obj\n<</Type /Pages\n/Count 4\n/Kids [");
  ASSERT_NE(tree, std::string::npos) << joined;
  std::size_t order = 0;
  for (const char* text : {"(A1)", "(B1)", "(B2)", "(C1)"}) {
    const std::size_t at = joined.find(text);
    EXPECT_GT(at, order) << text;
    order = at;
  }
  std::size_t parents = 0;
  // The new parent is expected first in the dictionary of each file's tree. Pages do not match,
  // because theirs begin with /Type.
  for (std::size_t at = 0; (at = joined.find("<</Parent " + pages + " 0 R\n/Type /Pages", at)) != std::string::npos; ++at)
    ++parents;
  EXPECT_EQ(parents, 3u);
  // One catalogue, and no document information of a single file.
  EXPECT_EQ(joined.find("/Type /Catalog"), root + 2);
  EXPECT_EQ(joined.find("/Creator"), std::string::npos);
}

TEST(PdfJoinTest, StringsAndStreamsStayAsTheyWere) {
  // Texts that read as references, ends of objects and unbalanced-looking parentheses.
  const std::string tricky_stream = std::string("BT (3 0 R endobj) Tj ET\nendobj 2 0 R\n\xff\0 xref", 44);
  const std::string tricky = "<</Title (a \\) 3 0 R \\(b) (nested (2 0 R) done) <3320302052>\n/P 2 0 R>>";
  const std::string first = MakePdf({{2, "<</Type /Pages\n/Count 1\n/Kids [4 0 R]>>"},
                                     {4, "<</Type /Page\n/Parent 2 0 R\n/Contents 5 0 R\n/Info 6 0 R>>"},
                                     {5, Stream(tricky_stream)},
                                     {6, tricky},
                                     {3, "<</Type /Catalog\n/Pages 2 0 R>>"}},
                                    3);
  const std::string joined = Join({first, PagesPdf({"second"})});
  EXPECT_EQ(TableFaults(joined), std::vector<std::string>{});
  EXPECT_NE(joined.find(tricky_stream), std::string::npos);
  // Only /P is a reference here, and it alone changes. Objects are numbered anew in the order they
  // stand in the file, so the tree, which was 2, becomes 1.
  EXPECT_NE(joined.find("<</Title (a \\) 3 0 R \\(b) (nested (2 0 R) done) <3320302052>\n/P 1 0 R>>"),
            std::string::npos)
      << joined;
  // By the same count the stream 5 becomes 3 and the object 6 becomes 4. /Info inside a page is a
  // key like others, so its target is kept.
  EXPECT_NE(joined.find("/Contents 3 0 R\n/Info 4 0 R"), std::string::npos) << joined;
}

TEST(PdfJoinTest, OneFileComesBackAsItIs) {
  const std::string pdf = PagesPdf({"only"});
  // The comparison is byte for byte: the unused numbers and the document information, which a real
  // join drops, must still be there.
  EXPECT_EQ(Join({pdf}), pdf);
}

TEST(PdfJoinTest, AFileNotOfTheRenderersFormIsRefusedWithTheReason) {
  const std::string good = PagesPdf({"good"});
  // An empty page tree, enough to stand as object 2 in the cases that fail for another reason.
  const std::string page = "<</Type /Pages\n/Count 0\n/Kids []>>";
  // The bad file comes second, and the reasons count from 1, hence "PDF 2". Cases that need
  // another generation, or no table or trailer, are written out by hand, because MakePdf always
  // writes generation 0 and both of those.
  const struct {
    const char* what;
    std::string pdf;
    std::string failure;
  } cases[] = {
      {"no PDF", "<html>", "PDF 2 cannot be joined: it is no PDF"},
      {"a stream whose length is a reference",
       MakePdf({{2, page}, {4, "<</Length 5 0 R>> stream\nxx\nendstream"}, {5, "2"}, {3, "<</Pages 2 0 R>>"}}, 3),
       "PDF 2 cannot be joined: its objects cannot be read"},
      {"a stream longer than the file",
       MakePdf({{2, page}, {4, "<</Length 99999>> stream\nxx\nendstream"}, {3, "<</Pages 2 0 R>>"}}, 3),
       "PDF 2 cannot be joined: its objects cannot be read"},
      {"a string that never ends", MakePdf({{2, page + " (open"}, {3, "<</Pages 2 0 R>>"}}, 3),
       "PDF 2 cannot be joined: its objects cannot be read"},
      {"an object of a later generation",
       "%PDF-1.4\n2 1 obj\n<<>>\nendobj\nxref\n0 1\ntrailer\n<</Root 2 1 R>>\n%%EOF",
       "PDF 2 cannot be joined: it has objects of a later generation"},
      {"a cross-reference stream instead of a table", "%PDF-1.5\n2 0 obj\n<<>>\nendobj\n%%EOF",
       "PDF 2 cannot be joined: its objects cannot be read"},
      {"a table without a trailer", "%PDF-1.4\n2 0 obj\n<<>>\nendobj\nxref\n0 1\n%%EOF",
       "PDF 2 cannot be joined: it has no trailer"},
      {"a catalogue that is not there", MakePdf({{2, page}}, 7), "PDF 2 cannot be joined: it names no catalogue"},
      {"a catalogue without pages", MakePdf({{2, page}, {3, "<</Type /Catalog>>"}}, 3),
       "PDF 2 cannot be joined: it has no pages"},
      {"pages without a count", MakePdf({{2, "<</Kids []>>"}, {3, "<</Pages 2 0 R>>"}}, 3),
       "PDF 2 cannot be joined: its pages are not counted"},
      {"the same object twice", MakePdf({{2, page}, {2, page}, {3, "<</Pages 2 0 R>>"}}, 3),
       "PDF 2 cannot be joined: its objects cannot be read"},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.what);
    std::string failure;
    // One bad file refuses the whole join, although the first file is in order.
    EXPECT_EQ(JoinPdfs({good, refused.pdf}, failure), std::nullopt);
    EXPECT_EQ(failure, refused.failure);
  }
}

}  // namespace
}  // namespace velk::test
