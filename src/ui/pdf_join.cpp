#include "ui/pdf_join.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <exception>
#include <list>
#include <memory>

namespace velk::ui {
namespace {

// The sheets come from one template, so their link targets share names: each file's
// named destinations, and the links of its pages that name them, take the file's number
// before their own name, so that a link goes to its own sheet's target.
std::string SheetDestination(std::size_t file, const std::string& name) {
  return "/" + std::to_string(file + 1) + "." + name.substr(1);
}

// A destination a link names: directly, or through a go-to action.
void RenameLinkTarget(QPDFObjectHandle holder, const std::string& key, std::size_t file) {
  QPDFObjectHandle target = holder.getKey(key);
  if (target.isName()) holder.replaceKey(key, QPDFObjectHandle::newName(SheetDestination(file, target.getName())));
}

void RenameLinkTargets(QPDF& pdf, std::size_t file) {
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    for (QPDFAnnotationObjectHelper& link : page.getAnnotations("/Link")) {
      QPDFObjectHandle annotation = link.getObjectHandle();
      RenameLinkTarget(annotation, "/Dest", file);
      QPDFObjectHandle action = annotation.getKey("/A");
      if (action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo")) RenameLinkTarget(action, "/D", file);
    }
  }
}

// The file's named destinations under their new names, pointing at the pages already
// copied into the joined file.
void CopyDestinations(QPDF& pdf, std::size_t file, QPDF& joined, QPDFObjectHandle joined_destinations) {
  QPDFObjectHandle destinations = pdf.getRoot().getKey("/Dests");
  if (!destinations.isDictionary()) return;
  QPDFObjectHandle renamed = QPDFObjectHandle::newDictionary();
  for (const auto& [name, destination] : destinations.getDictAsMap()) {
    renamed.replaceKey(SheetDestination(file, name), destination);
  }
  // Only an indirect object is copied from one file to another.
  QPDFObjectHandle copied = joined.copyForeignObject(pdf.makeIndirectObject(renamed));
  for (const auto& [name, destination] : copied.getDictAsMap()) joined_destinations.replaceKey(name, destination);
}

std::string Reason(const std::exception& error) {
  if (const auto* pdf_error = dynamic_cast<const QPDFExc*>(&error)) return pdf_error->getMessageDetail();
  return error.what();
}

}  // namespace

std::optional<std::string> JoinPdfs(const std::vector<std::string_view>& pdfs, std::string& failure) {
  if (pdfs.size() == 1) return std::string(pdfs.front());
  std::size_t file = 0;
  try {
    QPDF joined;
    joined.emptyPDF();
    QPDFObjectHandle destinations = joined.makeIndirectObject(QPDFObjectHandle::newDictionary());
    joined.getRoot().replaceKey("/Dests", destinations);
    QPDFPageDocumentHelper joined_pages(joined);
    // Each file is read until the joined one is written: its pages are copied then.
    std::list<QPDF> read;
    for (; file < pdfs.size(); ++file) {
      QPDF& pdf = read.emplace_back();
      pdf.setSuppressWarnings(true);
      pdf.setAttemptRecovery(false);
      const std::string description = "PDF " + std::to_string(file + 1);
      pdf.processMemoryFile(description.c_str(), pdfs[file].data(), pdfs[file].size());
      RenameLinkTargets(pdf, file);
      const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
      if (pages.empty()) throw std::runtime_error("it has no pages");
      for (const QPDFPageObjectHelper& page : pages) joined_pages.addPage(page, false);
      CopyDestinations(pdf, file, joined, destinations);
    }
    QPDFWriter writer(joined);
    writer.setOutputMemory();
    writer.write();
    const std::unique_ptr<Buffer> bytes(writer.getBuffer());
    return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
  } catch (const std::exception& error) {
    failure = file < pdfs.size() ? "PDF " + std::to_string(file + 1) + " cannot be joined: " + Reason(error)
                                 : "the PDFs cannot be joined: " + Reason(error);
    return std::nullopt;
  }
}

}  // namespace velk::ui
