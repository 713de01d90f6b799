#pragma once
// The errors of the document bindings. Three kinds are kept apart because callers treat them
// differently: a defaulted attribute catches only the conversion error, a wrong root tag is an
// interface error, a list position out of range is an index error. Files that cannot be read,
// parsed or written give a file error. All derive from EXmlError, so a caller that only reports
// can catch them together.

#include <QString>
#include <stdexcept>

namespace zel {

class EXmlError : public std::runtime_error {
public:
    explicit EXmlError(const QString& message);
    QString Message() const { return fMessage; }

private:
    QString fMessage;
};

// A value text, even hex text or integer attribute that is missing, empty or not a number.
class EXmlConversionError : public EXmlError {
public:
    // "Could not convert variant of type (<from>) into type (<to>)"
    EXmlConversionError(const char* fromType, const char* toType);
};

// An element asked for as a binding of another element type (a document of the wrong kind).
class EXmlInterfaceError : public EXmlError {
public:
    EXmlInterfaceError(const QString& actualTag, const QString& expectedTag);
};

// A list position outside 0 to Count - 1 (0 to Count for Insert).
class EXmlIndexError : public EXmlError {
public:
    explicit EXmlIndexError(int index);
};

// A file that is missing, unreadable, not well-formed, in an encoding we do not handle, or
// that could not be saved.
class EXmlFileError : public EXmlError {
public:
    using EXmlError::EXmlError;
};

} // namespace zel
