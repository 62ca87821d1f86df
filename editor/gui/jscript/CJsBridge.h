// CJsBridge: how JavaScript reaches late-bound objects. Every object handed
// to the script becomes a JavaScript Proxy whose property reads, writes and
// calls come here by name and go on through the dispatch ABI; values are
// converted both ways. Errors an object raises are thrown into the script as
// Error objects carrying the object's status ("number") and source.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QJSValue>
#include <QObject>

#include "dispatch/ObjectRef.h"
#include "dispatch/Variant.h"

class QJSEngine;

namespace jscript {

// The file name of the engine's own glue code, left out of error lines.
extern const char* const kInternalFile;

class CJsBridge : public QObject {
    Q_OBJECT
  public:
    explicit CJsBridge(QJSEngine& engine);
    ~CJsBridge() override;

    // The one Proxy of `object` (the same each time it is asked for).
    QJSValue Wrap(cp_object* object);
    QJSValue ToJs(const dispatch::CVariant& value);
    dispatch::CVariant FromJs(const QJSValue& value);
    // Drops every object reference and proxy.
    void Clear();
    // What new ActiveXObject(id) and CreateObject(id) ask: a new object with
    // a reference for the bridge, or null when there is no such component.
    void SetFactory(std::function<cp_object*(const std::string&)> factory) {
        factory_ = std::move(factory);
    }
    // The script globals the bridge serves: ActiveXObject, CreateObject,
    // Enumerator, VBArray, as properties of an object.
    QJSValue Globals();

    // Called by the proxies.
    // 0: no such member; 1: a property; 2: a method.
    Q_INVOKABLE int kind(int handle, const QString& name);
    Q_INVOKABLE QJSValue get(int handle, const QString& name);
    Q_INVOKABLE void put(int handle, const QString& name, const QJSValue& value);
    Q_INVOKABLE QJSValue call(int handle, const QString& name, const QJSValue& args);
    Q_INVOKABLE QJSValue create(const QString& progId);
    // The elements of a collection (its _NewEnum), as an array.
    Q_INVOKABLE QJSValue items(int handle);

  private:
    struct Entry {
        dispatch::CObjectRef object;
        QJSValue proxy;
    };
    cp_object* ObjectOf(int handle) const;
    void ThrowCallError(const QString& name, cp_result status, const cp_excepinfo& error);
    // An error of the script's own making (429, 451), with its number.
    void ThrowScriptError(int number, const QString& message);

    QJSEngine& engine_;
    QJSValue makeProxy_;
    std::function<cp_object*(const std::string&)> factory_;
    std::vector<Entry> entries_;
    std::map<cp_object*, int> handles_;
};

} // namespace jscript
