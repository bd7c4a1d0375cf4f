/*
 * Joins several PDFs by copying their objects into one new file under new numbers. A scanner cuts
 * each input into tokens, and from these the parser notes where each object lies and which are the
 * catalogue and the document information. The join then numbers the kept objects, rewrites their
 * references, hangs each input's page tree under a new common one and writes a fresh catalogue,
 * cross-reference table and trailer. Parsed objects are views into the caller's buffers, which
 * must stay alive until the join is done. The first failure ends it with a message and no partial
 * output.
 */
#include "files/pdf_join.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <utility>

namespace velk {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

enum class TokenKind { Word, Name, Text, Delimiter, Stream, End };

// A token of the file: a number or keyword (a word), a name, a string, a delimiter, or a
// stream's keyword, data and end together. A string or a stream's data is never looked
// into, so that a text that reads "1 0 R" or "endobj" stays text.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view text;
  std::size_t start = 0;
};

// The word must be a number to its last character: "12" gives 12, while "1.5" stops at the point
// and gives nothing, as does a number too large for long.
std::optional<long> Integer(const Token& token) {
  if (token.kind != TokenKind::Word) return std::nullopt;
  long value = 0;
  const char* end = token.text.data() + token.text.size();
  const auto [stop, error] = std::from_chars(token.text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool IsWord(const Token& token, std::string_view word) {
  return token.kind == TokenKind::Word && token.text == word;
}

// Reads forward one token a call, keeping its position and the latest /Length. A stream can be
// passed only when its dictionary went through the same scanner before it, as the length comes
// from there.
class Scanner {
 public:
  explicit Scanner(std::string_view text, std::size_t from = 0) : text_(text), at_(from) {}

  // False when the text is malformed here: a string or stream that never ends, a stream
  // whose length is not given directly.
  bool Next(Token& token) {
    SkipSpace();
    token.start = at_;
    // The end is a token and no failure, so a caller that loops must test for End itself.
    if (at_ >= text_.size()) {
      token = {TokenKind::End, {}, at_};
      return true;
    }
    const char c = text_[at_];
    bool ok = true;
    if (c == '(') {
      ok = SkipString();
      token.kind = TokenKind::Text;
    } else if (c == '<' && !Follows("<<")) {
      // A single < opens a hexadecimal string, which runs to the next >.
      const std::size_t close = text_.find('>', at_);
      if (close == std::string_view::npos) return false;
      at_ = close + 1;
      token.kind = TokenKind::Text;
    } else if (Follows("<<") || Follows(">>")) {
      at_ += 2;
      token.kind = TokenKind::Delimiter;
    } else if (c == '/') {
      ++at_;
      SkipRegular();
      token.kind = TokenKind::Name;
    } else if (IsDelimiter(c)) {
      ++at_;
      token.kind = TokenKind::Delimiter;
    } else {
      SkipRegular();
      token.kind = TokenKind::Word;
    }
    token.text = text_.substr(token.start, at_ - token.start);
    if (ok && token.kind == TokenKind::Word && token.text == "stream") {
      ok = SkipStreamData();
      token.kind = TokenKind::Stream;
      token.text = text_.substr(token.start, at_ - token.start);
    }
    Remember(token);
    return ok;
  }

  std::size_t At() const { return at_; }

 private:
  bool Follows(std::string_view what) const { return text_.substr(at_, what.size()) == what; }

  void SkipSpace() {
    while (at_ < text_.size()) {
      if (IsSpace(text_[at_])) {
        ++at_;
      } else if (text_[at_] == '%') {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
      } else {
        return;
      }
    }
  }

  void SkipRegular() {
    while (at_ < text_.size() && !IsSpace(text_[at_]) && !IsDelimiter(text_[at_])) ++at_;
  }

  // A literal string: balanced parentheses, each escaped character passed over.
  bool SkipString() {
    // For "(a(b)c)" the depth runs 1, 2, 1, 0, and the position ends just past the last
    // parenthesis.
    int depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '\\') {
        ++at_;
      } else if (c == '(') {
        ++depth;
      } else if (c == ')' && --depth == 0) {
        return true;
      }
    }
    return false;
  }

  // The stream's data, as long as its dictionary's direct /Length says, and its end.
  bool SkipStreamData() {
    if (!length_) return false;
    // The line end after the keyword is no part of the data, so it must be passed before the
    // length is counted off; a lone carriage return is refused.
    if (Follows("\r\n")) {
      at_ += 2;
    } else if (Follows("\n")) {
      ++at_;
    } else {
      return false;
    }
    // The sign is tested before the cast, and the length is held against what is left, so the
    // position cannot pass the end of the text.
    if (*length_ < 0 || static_cast<std::size_t>(*length_) > text_.size() - at_) return false;
    at_ += static_cast<std::size_t>(*length_);
    // The next stream needs a /Length of its own. Clearing it before the call below also bounds
    // the recursion: a second "stream" word there fails at once.
    length_.reset();
    Token end;
    return Next(end) && IsWord(end, "endstream");
  }

  // The latest direct /Length: a name, then an integer not followed by another (which
  // would make it a reference).
  void Remember(const Token& token) {
    // In "/Length 12 /Filter" the 12 arrives while the name is pending and is kept. In "/Length 12
    // 0 R" the 0 arrives with after_length_ set and clears it again, so the stream that follows is
    // refused.
    if (length_pending_ && Integer(token)) {
      length_ = Integer(token);
    } else if (length_ && Integer(token) && after_length_) {
      length_.reset();  // "/Length 12 0 R"
    }
    // Takes the old pending flag before the next line renews it, and so is set for just the one
    // token after the value.
    after_length_ = length_pending_;
    length_pending_ = token.kind == TokenKind::Name && token.text == "/Length";
  }

  std::string_view text_;
  std::size_t at_;
  bool length_pending_ = false;
  bool after_length_ = false;
  std::optional<long> length_;
};

struct PdfObject {
  long number = 0;
  std::string_view body;  // between "obj" and "endobj"
};

struct ParsedPdf {
  std::string_view version;  // "1.4"
  std::vector<PdfObject> objects;
  std::map<long, std::size_t> by_number;
  long root = 0;
  // 0 when the trailer names none.
  long info = 0;
};

// The object that "N G R" names, at tokens[i] == "R".
std::optional<long> ReferenceBefore(const std::vector<Token>& tokens, std::size_t i) {
  if (i < 2 || !IsWord(tokens[i], "R")) return std::nullopt;
  const auto generation = Integer(tokens[i - 1]);
  const auto number = Integer(tokens[i - 2]);
  if (!number || !generation) return std::nullopt;
  return number;
}

// Every token of a text, streams whole; nothing when it is malformed.
std::optional<std::vector<Token>> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  Scanner scanner(text);
  Token token;
  while (scanner.Next(token)) {
    if (token.kind == TokenKind::End) return tokens;
    tokens.push_back(token);
  }
  return std::nullopt;
}

// The object that a dictionary's key refers to: "/Pages 7 0 R".
std::optional<long> ReferenceAfter(const std::vector<Token>& tokens, std::string_view key) {
  // The first name equal to key decides. For "/Pages 7 0 R" it sits at i, the 7 at i + 1 and the R
  // at i + 3.
  for (std::size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Name && tokens[i].text == key) return ReferenceBefore(tokens, i + 3);
  }
  return std::nullopt;
}

std::optional<long> IntegerAfter(const std::vector<Token>& tokens, std::string_view key) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Name && tokens[i].text == key) return Integer(tokens[i + 1]);
  }
  return std::nullopt;
}

std::optional<ParsedPdf> Parse(std::string_view pdf, std::string& failure) {
  constexpr std::string_view kHeader = "%PDF-";
  if (pdf.substr(0, kHeader.size()) != kHeader) {
    failure = "it is no PDF";
    return std::nullopt;
  }
  ParsedPdf parsed;
  const std::string_view version = pdf.substr(kHeader.size(), 3);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Any other form leaves the version empty, and JoinPdfs passes over it. The fixed shape of
  // digit, point, digit is what lets JoinPdfs compare versions as text.
  if (version.size() == 3 && digit(version[0]) && version[1] == '.' && digit(version[2])) parsed.version = version;
  Scanner scanner(pdf);
  Token first, second, third;
  // Set in advance for the bare returns in the loop below.
  failure = "its objects cannot be read";
  while (true) {
    if (!scanner.Next(first)) return std::nullopt;
    if (IsWord(first, "xref")) break;
    const auto number = Integer(first);
    if (!number || !scanner.Next(second) || !scanner.Next(third) || !IsWord(third, "obj")) return std::nullopt;
    if (Integer(second) != 0) {
      failure = "it has objects of a later generation";
      return std::nullopt;
    }
    const std::size_t body_start = scanner.At();
    Token token;
    do {
      if (!scanner.Next(token) || token.kind == TokenKind::End) return std::nullopt;
    } while (!IsWord(token, "endobj"));
    // A number that comes twice would leave references to it ambiguous, so the file is refused.
    if (!parsed.by_number.emplace(*number, parsed.objects.size()).second) return std::nullopt;
    parsed.objects.push_back({*number, pdf.substr(body_start, token.start - body_start)});
  }
  // The cross-reference table is passed over: the objects were read in place.
  Token token;
  do {
    if (!scanner.Next(token) || token.kind == TokenKind::End) {
      failure = "it has no trailer";
      return std::nullopt;
    }
  } while (!IsWord(token, "trailer"));
  const auto trailer = Tokens(pdf.substr(scanner.At()));
  const auto root = trailer ? ReferenceAfter(*trailer, "/Root") : std::nullopt;
  // The root must be an object read above: JoinPdfs looks it up with at(), which throws for an
  // unknown number.
  if (!root || !parsed.by_number.count(*root)) {
    failure = "it names no catalogue";
    return std::nullopt;
  }
  parsed.root = *root;
  parsed.info = ReferenceAfter(*trailer, "/Info").value_or(0);
  return parsed;
}

// The body with every reference renumbered; a reference to an object left out is null.
std::optional<std::string> Renumbered(std::string_view body, const std::map<long, long>& numbers) {
  const auto tokens = Tokens(body);
  if (!tokens) return std::nullopt;
  std::string out;
  // How far body has gone into out. With 5 mapped to 9, "/Font 5 0 R/X" copies "/Font ", writes "9
  // 0 R" and goes on after the R. A stream is one token, so its data is copied byte for byte and
  // its /Length stays right.
  std::size_t copied = 0;
  for (std::size_t i = 0; i < tokens->size(); ++i) {
    const auto number = ReferenceBefore(*tokens, i);
    if (!number) continue;
    const std::size_t start = (*tokens)[i - 2].start;
    out.append(body.substr(copied, start - copied));
    const auto found = numbers.find(*number);
    out += found == numbers.end() ? "null" : std::to_string(found->second) + " 0 R";
    copied = (*tokens)[i].start + 1;
  }
  out.append(body.substr(copied));
  return out;
}

// JoinPdfs needs this to find "<<" at the very start of a page tree, where the line break after
// "obj" would otherwise stand.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> JoinPdfs(const std::vector<std::string_view>& pdfs, std::string& failure) {
  if (pdfs.empty()) {
    failure = "there is no PDF to join";
    return std::nullopt;
  }
  if (pdfs.size() == 1) return std::string(pdfs.front());
  std::vector<ParsedPdf> parsed;
  std::string_view version = "1.4";
  for (std::size_t i = 0; i < pdfs.size(); ++i) {
    std::string why;
    auto one = Parse(pdfs[i], why);
    if (!one) {
      failure = "PDF " + std::to_string(i + 1) + " cannot be joined: " + why;
      return std::nullopt;
    }
    if (!one->version.empty() && one->version > version) version = one->version;
    parsed.push_back(std::move(*one));
  }

  // Each file's objects but its catalogue and document information, numbered on from the
  // last file's; the new page tree and catalogue come last.
  std::vector<std::map<long, long>> numbers(parsed.size());
  long next = 1;
  // The writing loop below must visit files and objects in this same order. Two inputs with three
  // kept objects each take 1 to 6, the page tree 7 and the catalogue 8, and next ends at 9.
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    for (const PdfObject& object : parsed[i].objects) {
      if (object.number != parsed[i].root && object.number != parsed[i].info) numbers[i][object.number] = next++;
    }
  }
  const long pages = next++;
  const long catalogue = next++;

  std::string out = "%PDF-" + std::string(version) + "\n%\xD3\xEB\xE9\xE1\n";
  std::vector<std::size_t> offsets;
  std::string kids;
  long count = 0;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    const ParsedPdf& pdf = parsed[i];
    const auto catalogue_tokens = Tokens(pdf.objects[pdf.by_number.at(pdf.root)].body);
    const auto tree = catalogue_tokens ? ReferenceAfter(*catalogue_tokens, "/Pages") : std::nullopt;
    const auto tree_found = tree ? numbers[i].find(*tree) : numbers[i].end();
    // Catches a catalogue that names no page tree as well as a tree that is not among the kept
    // objects; past this point at(*tree) cannot throw.
    if (tree_found == numbers[i].end()) {
      failure = "PDF " + std::to_string(i + 1) + " cannot be joined: it has no pages";
      return std::nullopt;
    }
    const auto tree_tokens = Tokens(pdf.objects[pdf.by_number.at(*tree)].body);
    const auto tree_count = tree_tokens ? IntegerAfter(*tree_tokens, "/Count") : std::nullopt;
    if (!tree_count || *tree_count < 0) {
      failure = "PDF " + std::to_string(i + 1) + " cannot be joined: its pages are not counted";
      return std::nullopt;
    }
    count += *tree_count;
    kids += (kids.empty() ? "" : " ") + std::to_string(tree_found->second) + " 0 R";
    for (const PdfObject& object : pdf.objects) {
      const auto number = numbers[i].find(object.number);
      if (number == numbers[i].end()) continue;
      auto body = Renumbered(Trimmed(object.body), numbers[i]);
      if (!body) {
        failure = "PDF " + std::to_string(i + 1) + " cannot be joined: its objects cannot be read";
        return std::nullopt;
      }
      // Each file's page tree hangs from the joined one, so that what its pages inherit
      // from it stays theirs.
      if (object.number == *tree) {
        if (body->substr(0, 2) != "<<") {
          failure = "PDF " + std::to_string(i + 1) + " cannot be joined: its page tree is no dictionary";
          return std::nullopt;
        }
        // Must come after Renumbered: pages is already a number of the joined file and may not be
        // mapped again.
        body->insert(2, "/Parent " + std::to_string(pages) + " 0 R\n");
      }
      // Taken before the object is written, so that it points at the object's number. Objects go
      // out in numbering order, which makes offsets[k] the place of object k + 1.
      offsets.push_back(out.size());
      out += std::to_string(number->second) + " 0 obj\n" + *body + "\nendobj\n";
    }
  }
  offsets.push_back(out.size());
  out += std::to_string(pages) + " 0 obj\n<</Type /Pages\n/Count " + std::to_string(count) + "\n/Kids [" + kids +
         "]>>\nendobj\n";
  offsets.push_back(out.size());
  out += std::to_string(catalogue) + " 0 obj\n<</Type /Catalog\n/Pages " + std::to_string(pages) +
         " 0 R>>\nendobj\n";

  const std::size_t table = out.size();
  // The count includes object 0, the head of the free list: with objects 1 to 8, both this line
  // and /Size read 9.
  out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    // Each entry must be exactly 20 bytes, since readers find one by its number: ten digits, a
    // blank, five digits, a blank, the n, a blank and the line break.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<</Size " + std::to_string(next) + "\n/Root " + std::to_string(catalogue) +
         " 0 R>>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return out;
}

}  // namespace velk
