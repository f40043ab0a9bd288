// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <csignal>

namespace orv::test {

// Links the build's pdftotext and pdftohtml (the text and the outline) into
// a program folder, as the build does: to the system's tools, so that the
// folder works wherever the build tree is.
void LinkPdfToText(const QString& programFolder);
// Links the build's pdftotext, pdftoppm and lame into a program folder.
void LinkTools(const QString& programFolder);
// Links one of the build's tools (pdfinfo, pdftohtml, ...) into a program
// folder.
void LinkTool(const QString& programFolder, const QString& name);

// Has pandoc write the source (Markdown) as a standalone document in the
// format the path's extension asks for; "" when it did, else what went
// wrong. Extra options go before the source.
QString WriteWithPandoc(const QString& pandoc, const QString& source, const QString& path,
                        const QStringList& options = {});

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Gives a signal another handling (SIG_IGN, SIG_DFL or a handler) for the
// life of the object.
class ScopedSignal {
public:
    ScopedSignal(int signal, void (*handler)(int));
    ~ScopedSignal();
    ScopedSignal(const ScopedSignal&) = delete;
    ScopedSignal& operator=(const ScopedSignal&) = delete;

private:
    int signal_;
    struct sigaction old_ {};
};

// For the rest of the scope the test runs as the user nobody when it runs
// as root, so that file permissions count as they do for a user; the given
// folders (and everything in them) are opened to that user first. Does
// nothing for a test run by an ordinary user, for whom they count already.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const QStringList& folders);
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool switched_ = false;
};

// Skips the current test, or fails it on CI, when a tool is not installed.
#define ORV_REQUIRE_TOOL(found, what)                                \
    do {                                                             \
        if (!(found)) {                                              \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                FAIL() << what << " is not installed";               \
            GTEST_SKIP() << what << " is not installed";             \
        }                                                            \
    } while (0)

}  // namespace orv::test
