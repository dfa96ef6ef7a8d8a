/*
 * Builds the EDICT index once, on a low-priority thread, and answers lookups from it. Start
 * launches a worker that fills a shared index and error text. Finish runs from the thread's
 * finished signal or from Wait, takes both over and emits Ready. Until then lookups give empty
 * lists.
 */
#include "app/Meanings.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace {

QString& SharedPath() {
    static QString path;
    return path;
}

} // namespace

MeaningBook::MeaningBook(QString path, QObject* parent)
    : QObject(parent), m_path(path.isEmpty() ? DefaultEdictPath() : std::move(path)) {}

MeaningBook::~MeaningBook() {
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void MeaningBook::Start() {
    if (m_state != State::NotStarted)
        return;
    m_state = State::Loading;
    // The worker writes only into these shared objects, never into this object's members.
    auto building = std::make_shared<EdictIndex>();
    auto error = std::make_shared<QString>();
    m_building = building;
    m_buildError = error;
    m_worker = QThread::create(
        [path = m_path, building, error] { *building = EdictIndex::Read(path, error.get()); });
    m_worker->setObjectName(u"meanings"_s);
    connect(m_worker, &QThread::finished, this, &MeaningBook::Finish);
    m_worker->start(QThread::LowPriority);
}

void MeaningBook::Wait() {
    Start();
    if (m_state != State::Loading)
        return;
    m_worker->wait();
    // Finish returns unless Loading, so the result moves over only once.
    Finish(); // the queued signal then finds it finished
}

void MeaningBook::Finish() {
    if (m_state != State::Loading)
        return;
    m_index = std::move(m_building);
    m_error = *m_buildError;
    // An empty index counts as missing; without a read error, the message is the install hint.
    m_state = m_index && !m_index->IsEmpty() ? State::Ready : State::Missing;
    if (m_state == State::Missing && m_error.isEmpty())
        m_error = EdictInstallHint();
    emit Ready();
}

QStringList MeaningBook::Meanings(const QString& word) {
    Start();
    return m_state == State::Ready ? m_index->Meanings(word) : QStringList();
}

QString MeaningBook::Meaning(const QString& word) {
    return JoinMeanings(Meanings(word));
}

QString MeaningBook::Problem() const {
    return m_state == State::Missing ? m_error : QString();
}

MeaningBook& SharedMeanings() {
    // The path is read at first use, so SetMeaningsPath must come before it.
    static MeaningBook book(SharedPath());
    return book;
}

void SetMeaningsPath(const QString& path) {
    SharedPath() = path;
}
