// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orv::test {

// What a tool wrote for a test document, saved in tests/data (its README
// says how each file came about).
inline QByteArray SavedOutput(const QString& name) {
    QFile file(QStringLiteral(ORVALEN_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

}  // namespace orv::test
