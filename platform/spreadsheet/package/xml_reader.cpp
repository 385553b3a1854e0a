#include "platform/spreadsheet/package/xml_reader.h"

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstdint>
#include <exception>

#include "platform/spreadsheet/load_errors.h"

namespace phonecheck::spreadsheet::package {
namespace {

// Never XML_PARSE_NOENT (substitute entities), XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR, XML_PARSE_DTDVALID,
// XML_PARSE_XINCLUDE or XML_PARSE_HUGE (which lifts libxml2's limits on depth and text length);
// XML_PARSE_NONET so that not even a document type declaration could reach the network.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// libxml2's reader node types (xmlReaderTypes).
constexpr int kElement = XML_READER_TYPE_ELEMENT;
constexpr int kEndElement = XML_READER_TYPE_END_ELEMENT;

void DropGenericError(void*, const char*, ...) {}

// While alive, libxml2's errors that no parser context catches (an input that cannot be converted from
// its encoding: "encoding error : input conversion failed", "I/O error : encoder error") are dropped
// instead of written to standard error; the reader reports the failure itself. libxml2 keeps the handler
// per thread; the one in place before is restored. A reader keeps one for its whole life (readers are
// made and dropped in nested order, and nothing else in the program uses libxml2): setting it around
// every call would cost a tenth of the reading.
class GenericErrorSilence {
  public:
    GenericErrorSilence() : m_handler(xmlGenericError), m_context(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, DropGenericError);
    }
    ~GenericErrorSilence() { xmlSetGenericErrorFunc(m_context, m_handler); }
    GenericErrorSilence(const GenericErrorSilence&) = delete;
    GenericErrorSilence& operator=(const GenericErrorSilence&) = delete;

  private:
    xmlGenericErrorFunc m_handler;
    void* m_context;
};

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

struct XmlReader::State {
    const GenericErrorSilence quiet;  // first made, last dropped
    ByteSource& source;
    xmlTextReaderPtr reader = nullptr;
    std::exception_ptr sourceFailure;  // what the source threw inside libxml2's read callback
    std::string firstError;            // libxml2's first fatal error message, with its line
    std::uint64_t bytesRead = 0;
    bool pendingEnd = false;  // the end of an empty element is still to be given

    explicit State(ByteSource& s) : source(s) {}

    static int ReadCallback(void* context, char* buffer, int size) {
        auto* self = static_cast<State*>(context);
        try {
            const std::size_t count = self->source.Read(buffer, static_cast<std::size_t>(size));
            self->bytesRead += count;
            return static_cast<int>(count);
        } catch (...) {
            // Exceptions must not cross libxml2's C frames: kept, and thrown again once it has returned.
            self->sourceFailure = std::current_exception();
            return -1;
        }
    }

    static void ErrorCallback(void* context, xmlErrorPtr error) {
        auto* self = static_cast<State*>(context);
        // Namespace errors (an undeclared prefix) are mere errors the parser reads on after; what ends
        // the reading is a fatal one.
        if (error == nullptr || error->level < XML_ERR_FATAL || !self->firstError.empty()) {
            return;
        }
        std::string message = error->message != nullptr ? error->message : "unknown error";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        self->firstError = "line " + std::to_string(error->line) + ": " + message;
    }

    [[noreturn]] void Fail() const {
        if (sourceFailure) {
            std::rethrow_exception(sourceFailure);
        }
        if (bytesRead == 0) {
            ThrowDamaged(source.Name() + " is empty");
        }
        ThrowDamaged(source.Name() + " is not well-formed XML (" +
                     (firstError.empty() ? std::string("it cannot be parsed") : firstError) + ")");
    }
};

XmlReader::XmlReader(ByteSource& source) : m_state(std::make_unique<State>(source)) {
    m_state->reader =
        xmlReaderForIO(&State::ReadCallback, nullptr, m_state.get(), nullptr, nullptr, kParseOptions);
    if (m_state->reader == nullptr) {
        m_state->Fail();
    }
    xmlTextReaderSetStructuredErrorHandler(m_state->reader, &State::ErrorCallback, m_state.get());
}

XmlReader::~XmlReader() {
    if (m_state->reader != nullptr) {
        xmlFreeTextReader(m_state->reader);
    }
}

bool XmlReader::Next() {
    State& s = *m_state;
    if (s.pendingEnd) {
        s.pendingEnd = false;
        m_node = XmlNode::EndElement;
        return true;
    }
    for (;;) {
        const int result = xmlTextReaderRead(s.reader);
        if (result < 0 || s.sourceFailure) {
            s.Fail();
        }
        if (result == 0) {
            return false;
        }
        switch (xmlTextReaderNodeType(s.reader)) {
            case kElement:
                m_node = XmlNode::StartElement;
                s.pendingEnd = xmlTextReaderIsEmptyElement(s.reader) == 1;
                return true;
            case kEndElement:
                m_node = XmlNode::EndElement;
                return true;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                m_node = XmlNode::Text;
                return true;
            case XML_READER_TYPE_DOCUMENT_TYPE:
            case XML_READER_TYPE_ENTITY_REFERENCE:
            case XML_READER_TYPE_ENTITY:
                ThrowDamaged(s.source.Name() + " holds a document type declaration");
            default:
                break;  // comments, processing instructions, the XML declaration
        }
    }
}

std::string_view XmlReader::LocalName() const {
    return View(xmlTextReaderConstLocalName(m_state->reader));
}

std::string_view XmlReader::NamespaceUri() const {
    return View(xmlTextReaderConstNamespaceUri(m_state->reader));
}

int XmlReader::Depth() const {
    return xmlTextReaderDepth(m_state->reader);
}

std::string_view XmlReader::Text() const {
    return View(xmlTextReaderConstValue(m_state->reader));
}

std::optional<std::string> XmlReader::Attribute(std::string_view localName, std::string_view nsUri) const {
    const std::string name(localName);
    xmlChar* value = nullptr;
    if (nsUri.empty()) {
        value = xmlTextReaderGetAttribute(m_state->reader, reinterpret_cast<const xmlChar*>(name.c_str()));
    } else {
        const std::string uri(nsUri);
        value = xmlTextReaderGetAttributeNs(m_state->reader, reinterpret_cast<const xmlChar*>(name.c_str()),
                                            reinterpret_cast<const xmlChar*>(uri.c_str()));
    }
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string result(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return result;
}

void XmlReader::ForEachAttribute(const std::function<void(std::string_view localName, std::string_view nsUri,
                                                          std::string_view value)>& visit) const {
    xmlTextReaderPtr reader = m_state->reader;
    if (m_node != XmlNode::StartElement || xmlTextReaderMoveToFirstAttribute(reader) != 1) {
        return;
    }
    do {
        if (xmlTextReaderIsNamespaceDecl(reader) != 1) {
            visit(View(xmlTextReaderConstLocalName(reader)), View(xmlTextReaderConstNamespaceUri(reader)),
                  View(xmlTextReaderConstValue(reader)));
        }
    } while (xmlTextReaderMoveToNextAttribute(reader) == 1);
    xmlTextReaderMoveToElement(reader);
}

void XmlReader::SkipElement() {
    if (m_node != XmlNode::StartElement) {
        return;
    }
    const int startDepth = Depth();
    while (Next()) {
        if (m_node == XmlNode::EndElement && Depth() == startDepth) {
            return;
        }
    }
}

std::string ReadElementText(XmlReader& reader, std::size_t maxBytes) {
    std::string text;
    if (reader.Node() != XmlNode::StartElement) {
        return text;
    }
    const int startDepth = reader.Depth();
    while (reader.Next()) {
        if (reader.Node() == XmlNode::Text) {
            if (reader.Text().size() > maxBytes - text.size()) {
                ThrowCellTextTooLarge(maxBytes);
            }
            text += reader.Text();
        } else if (reader.Node() == XmlNode::EndElement && reader.Depth() == startDepth) {
            break;
        }
    }
    return text;
}

}  // namespace phonecheck::spreadsheet::package
