/*
 * Hosts SdlPadReader on its own thread and re-emits the reader's signals as this PadSource's. The
 * reader's signals cross threads, so they arrive here queued. start() creates the reader once and
 * moves it to the thread. The destructor runs finish() there and waits, then stops the thread and
 * deletes the reader.
 */
#include "ui/gamepad/SdlPadSource.h"

#include "ui/gamepad/SdlPadReader.h"

namespace gloam {

SdlPadSource::SdlPadSource(int searchInterval, QObject* parent)
    : PadSource(parent), m_searchInterval(searchInterval)
{
    // PadButton travels in queued signals between threads, so Qt must know the type to copy it.
    qRegisterMetaType<gloam::PadButton>("gloam::PadButton");
    m_thread.setObjectName(QStringLiteral("Game controllers"));
}

SdlPadSource::~SdlPadSource()
{
    if (!m_reader)
        return;
    // Blocking until finish() has run on the reader's thread ensures SDL is shut down before the
    // thread's event loop is told to quit.
    QMetaObject::invokeMethod(m_reader, &SdlPadReader::finish, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_reader;
}

void SdlPadSource::start()
{
    if (m_reader)
        return;
    m_reader = new SdlPadReader(m_searchInterval);
    // The reader has no parent so it can be moved; the destructor deletes it after the thread has
    // ended.
    m_reader->moveToThread(&m_thread);
    connect(m_reader, &SdlPadReader::controllerAdded, this, &PadSource::controllerAdded);
    connect(m_reader, &SdlPadReader::controllerRemoved, this, &PadSource::controllerRemoved);
    connect(m_reader, &SdlPadReader::buttonPressed, this, &PadSource::buttonPressed);
    connect(m_reader, &SdlPadReader::buttonReleased, this, &PadSource::buttonReleased);
    connect(m_reader, &SdlPadReader::stickMoved, this, &PadSource::stickMoved);
    // begin() runs on the new thread once it starts, so SDL is set up there, not on the caller's
    // thread.
    connect(&m_thread, &QThread::started, m_reader, &SdlPadReader::begin);
    // SDL's thread waits its turn behind the game's.
    m_thread.start(QThread::LowPriority);
}

} // namespace gloam
