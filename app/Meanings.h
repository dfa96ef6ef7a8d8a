#pragma once

#include "wordbook/Edict.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

// The dictionary of meanings, read once per process on a worker thread, started by the first
// window that asks: until it is ready every lookup answers nothing, and Ready() tells the
// windows to look again. A missing dictionary is not an error: meanings stay empty.
class MeaningBook final : public QObject {
    Q_OBJECT

public:
    enum class State { NotStarted, Loading, Ready, Missing };

    explicit MeaningBook(QString path, QObject* parent = nullptr);
    ~MeaningBook() override; // waits for the worker

    const QString& Path() const { return m_path; }
    State Status() const { return m_state; }
    // Starts reading the first time; later calls do nothing.
    void Start();
    // Blocks until the dictionary is read (the console and the tests).
    void Wait();
    // Empty until ready; starts reading when not started.
    QStringList Meanings(const QString& word);
    QString Meaning(const QString& word); // joined by "・"
    // Why there are no meanings, for a status line; empty when there are.
    QString Problem() const;

signals:
    void Ready();

private:
    void Finish();

    QString m_path;
    State m_state = State::NotStarted;
    std::shared_ptr<EdictIndex> m_index;
    std::shared_ptr<EdictIndex> m_building;
    std::shared_ptr<QString> m_buildError;
    QString m_error;
    QThread* m_worker = nullptr;
};

// The process's book. Its file is the one set last before the first call (the data folder's
// "picorant.ini" [Meanings] Dictionary, the system's EDICT when empty).
MeaningBook& SharedMeanings();
void SetMeaningsPath(const QString& path);
