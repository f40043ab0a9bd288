#pragma once

#include <QByteArray>
#include <QString>

namespace orv::test {

// Links the build's pdftotext into a program folder, as the build does.
void LinkPdfToText(const QString& programFolder);
// Links both of the build's tools, pdftotext and lame, into a program folder.
void LinkTools(const QString& programFolder);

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
