// The editor's QApplication: an exception that escapes an event handler (an
// allocation that failed, most often) is shown as a message and the event
// loop goes on with the document as it was, instead of ending the program.
#pragma once

#include <QApplication>

class CGuardedApplication : public QApplication {
  public:
    CGuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    void Report(const QString& what);
    bool reporting_ = false;
};
