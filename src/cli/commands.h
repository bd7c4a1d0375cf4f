// The companion tool's commands. Each takes the arguments after its name, writes its
// results to out and every message to err, and returns the exit status.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velk::cli {

using Args = std::vector<std::string>;

int ListCommand(const Args& args, std::ostream& out, std::ostream& err);
int ShowCommand(const Args& args, std::ostream& out, std::ostream& err);
int CheckCommand(const Args& args, std::ostream& out, std::ostream& err);
int SaveCommand(const Args& args, std::ostream& out, std::ostream& err);
int EvalCommand(const Args& args, std::ostream& out, std::ostream& err);
int ExportCommand(const Args& args, std::ostream& out, std::ostream& err);
int BooksCommand(const Args& args, std::ostream& out, std::ostream& err);
int FitsCommand(const Args& args, std::ostream& out, std::ostream& err);
int CompareCommand(const Args& args, std::ostream& out, std::ostream& err);
int SummaryCommand(const Args& args, std::ostream& out, std::ostream& err);
int ExplainCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace velk::cli
