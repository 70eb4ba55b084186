#pragma once
// Told of every statement that fails on any connection (the error's text and the statement's,
// never its values), whether or not a caller then handles the error: the support log listens
// here. Set once at start, before connections are used on other threads.
#include <QString>
#include <functional>

namespace clinic::statementfailures {

using Observer = std::function<void(const QString& error, const QString& sql)>;
void setObserver(Observer observer);

}  // namespace clinic::statementfailures
