// SPDX-License-Identifier: GPL-3.0-or-later
// The batch recipes shipped beside the program, run for real on a small
// collection: GNU parallel on this machine, and a Slurm job array on the
// single-node cluster the test script starts.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "support/Pdfs.h"

namespace orv {
namespace {

constexpr int kDocuments = 20;

// Kills every process of the session: GNU parallel gives each job a process
// group of its own, so killing the recipe's group would leave its jobs on.
void KillSession(pid_t session) {
    for (int round = 0; round < 3; ++round) {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isPid = false;
            const pid_t pid = entry.toInt(&isPid);
            if (isPid && ::getsid(pid) == session) ::kill(pid, SIGKILL);
        }
    }
}

class Collection : public ::testing::Test {
protected:
    void SetUp() override {
        // Folder and file names a shell would trip over.
        const QString sentence = QStringLiteral(
            "This is page %1 of a document in a small collection, read aloud and saved as "
            "audio. Another sentence follows, so that the saving takes a moment.");
        for (int i = 0; i < kDocuments; ++i) {
            const QString name = i % 2 ? QStringLiteral("source/shelf one/doc %1.pdf")
                                       : QStringLiteral("source/it's \"two\"/part %1.pdf");
            QDir().mkpath(QFileInfo(path(name.arg(i))).path());
            test::WriteTextPdf(path(name.arg(i)), {sentence.arg(1), sentence.arg(2)});
        }
        env.insert(QStringLiteral("ORVALEN"), QStringLiteral(ORVALEN_PROGRAM_DIR "/orvalen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PARALLEL_HOME"), path(QStringLiteral("parallel")));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Runs a recipe in a session of its own; when `interrupt` says so (asked
    // every 20 ms), every process of the session is killed at once, as when
    // the machine is lost. The exit status, or 128 + the signal.
    int run(const QString& script, const QStringList& arguments,
            const std::function<bool()>& interrupt = {}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(path(QString()));
        p.setStandardOutputFile(path(QStringLiteral("stdout.txt")));
        p.setStandardErrorFile(path(QStringLiteral("stderr.txt")));
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(QStringLiteral("bash"),
                QStringList{QStringLiteral(ORVALEN_SOURCE_DIR "/contrib/") + script} + arguments);
        EXPECT_TRUE(p.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!p.waitForFinished(20)) {
            if ((interrupt && interrupt()) || clock.elapsed() > 240000) {
                KillSession(pid_t(p.processId()));
                p.waitForFinished();
                return 128 + SIGKILL;
            }
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + p.exitCode();
    }

    // The report's lines, from the first `from` on.
    QList<QJsonObject> report(int from = 0) const {
        QFile file(path(QStringLiteral("audio/report.jsonl")));
        QList<QJsonObject> lines;
        if (!file.open(QIODevice::ReadOnly)) return lines;
        const QList<QByteArray> all = file.readAll().split('\n');
        for (int i = from; i < all.size(); ++i) {
            if (!all[i].isEmpty()) lines.append(QJsonDocument::fromJson(all[i]).object());
        }
        return lines;
    }
    static QStringList inputs(const QList<QJsonObject>& lines, const QString& status) {
        QStringList found;
        for (const QJsonObject& line : lines) {
            if (line.value(QStringLiteral("status")).toString() == status)
                found.append(line.value(QStringLiteral("input")).toString());
        }
        return found;
    }
    // After an interrupted run: the same command saves every document the
    // first run did not, and none that it did.
    void runAgainSavesTheRestOnce(const QString& script, const QStringList& arguments) {
        const QList<QJsonObject> before = report();
        const QStringList first = inputs(before, QStringLiteral("saved"));
        ASSERT_LT(first.size(), kDocuments) << "the first run was not interrupted";
        ASSERT_EQ(run(script, arguments), 0) << said().toStdString();
        const QStringList second = inputs(report(before.size()), QStringLiteral("saved"));
        EXPECT_EQ(first.size() + second.size(), kDocuments);
        for (const QString& input : second)
            EXPECT_FALSE(first.contains(input)) << "saved twice: " << input.toStdString();
    }
    QString said() const {
        QFile file(path(QStringLiteral("stderr.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

TEST_F(Collection, ParallelBatchLostHalfWayIsFinishedByTheSameCommandWithNothingSavedTwice) {
    QFile machines(path(QStringLiteral("machines")));
    ASSERT_TRUE(machines.open(QIODevice::WriteOnly));
    machines.write("2/:\n");
    machines.close();
    const QStringList recipe{QStringLiteral("machines"), QStringLiteral("source"),
                             QStringLiteral("audio")};

    EXPECT_EQ(run(QStringLiteral("parallel/save-collection"), recipe,
                  [&] { return report().size() >= kDocuments / 2; }),
              128 + SIGKILL);
    runAgainSavesTheRestOnce(QStringLiteral("parallel/save-collection"), recipe);

    // Without the job log, every document is looked at again, and each one's
    // files, in a folder of its own, are found whole.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("audio/joblog"))));
    const int before = report().size();
    ASSERT_EQ(run(QStringLiteral("parallel/save-collection"), recipe), 0) << said().toStdString();
    EXPECT_EQ(inputs(report(before), QStringLiteral("skipped")).size(), kDocuments);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("audio/it's \"two\"/part 0/part 0.mp3"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("audio/shelf one/doc 19/doc 19.mp3"))));
}

// A scheduler's stop (SIGTERM to every task) half-way, then the same
// submission again: each task skips what was saved whole.
TEST_F(Collection, SlurmArrayCancelledHalfWayIsFinishedBySubmittingAgainWithNothingSavedTwice) {
    if (!qEnvironmentVariableIsSet("SLURM_CONF"))
        GTEST_SKIP() << "no Slurm cluster: scripts/test.sh starts one";
    // LeakSanitizer's own tracer now and then crashes at the exit of a run
    // made a Slurm job step ("Tracer caught signal 11"): the leaks of the
    // same runs are looked for by the GNU parallel test, not here.
    if (env.contains(QStringLiteral("ASAN_OPTIONS"))) {
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    }
    const QString job = QStringLiteral("orvalen-test-%1").arg(::getpid());
    env.insert(QStringLiteral("SBATCH_JOB_NAME"), job);
    env.insert(QStringLiteral("SBATCH_WAIT"), QStringLiteral("1"));
    env.insert(QStringLiteral("CHUNK"), QStringLiteral("6"));
    const QStringList recipe{QStringLiteral("source"), QStringLiteral("audio")};

    bool cancelled = false;
    EXPECT_NE(run(QStringLiteral("slurm/submit-collection"), recipe,
                  [&] {
                      // Early, so that a loaded machine's slow scancel still
                      // comes before the last task ends.
                      if (!cancelled && report().size() >= 2) {
                          cancelled = QProcess::execute(QStringLiteral("scancel"),
                                                        {QStringLiteral("--name"), job}) == 0;
                      }
                      return false;
                  }),
              0);
    ASSERT_TRUE(cancelled);
    runAgainSavesTheRestOnce(QStringLiteral("slurm/submit-collection"), recipe);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("audio/it's \"two\"/part 18/part 18.mp3"))));
}

}  // namespace
}  // namespace orv
