// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <new>
#include <stdexcept>

namespace orv {

// A run-time failure of one statement of a command. Its description is the
// text the error report shows to the user.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

    // The platform's text for an errno value.
    static Failure fromErrno(int errnum, const QString& context = {});
    // A problem worded to follow other words ("the document ... is
    // protected by a password") as a sentence of its own.
    static Failure fromProblem(const QString& problem) {
        return Failure(problem.left(1).toUpper() + problem.mid(1));
    }

private:
    QString description_;
};

// What a failure that is no Failure of ours says to the user. Running out
// of memory is said in words: the library's text is a type name.
inline QString ExceptionDescription(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return QCoreApplication::translate("Orvalen", "There was not enough memory for this");
    }
    return QString::fromUtf8(e.what());
}

// What went wrong in one numbered statement of long work that runs below
// the window: the work signals it and goes on, and the window shows it as
// its "Application Error" box (the command line writes it), so no lower
// layer opens a box in the middle of its work.
struct StepFailure {
    QString description;
    QString locator;
    int line = 0;
};

// Descriptions shared by several routines, worded like the platform's own.
namespace errors {
inline const char* const kInvalidArgument =
    QT_TRANSLATE_NOOP("Orvalen", "Invalid procedure call or argument");
inline const char* const kInvalidPropertyValue =
    QT_TRANSLATE_NOOP("Orvalen", "Invalid property value");
inline const char* const kObjectNotSet = QT_TRANSLATE_NOOP("Orvalen", "Object variable not set");
inline const char* const kSubscriptOutOfRange =
    QT_TRANSLATE_NOOP("Orvalen", "Subscript out of range");

// One of the descriptions above in the user's language, looked up when the
// failure is made, never at static initialisation.
inline QString ErrorText(const char* description) {
    return QCoreApplication::translate("Orvalen", description);
}
}  // namespace errors

}  // namespace orv
