// A home of the test's own for the game's settings and scores: the data and
// config folders point into a temporary folder, removed with it.  Make it
// before the first QStandardPaths or QSettings call, since Qt reads the
// folders once.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace gloam::testing {

class TestHome {
public:
    TestHome()
    {
        if (!m_dir.isValid())
            return;
        qputenv("XDG_DATA_HOME", filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", filePath(QStringLiteral("config")).toUtf8());
    }

    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace gloam::testing
