#include "jscript/CJsBridge.h"

#include <cmath>

#include <QJSEngine>

#include "dispatch/Call.h"
#include "dispatch/Enumerator.h"
#include "dispatch/TypeTable.h"
#include "gbk/Gbk.h"

namespace jscript {

const char* const kInternalFile = "cellscribe-internal";

using dispatch::CVariant;

namespace {

// Each proxy answers its handle under this name, so an object that goes back
// into a call is known again.
const char* const kHandleKey = "__cp_handle__";

const char* const kProxyFactory = R"JS(
(function (bridge, handle) {
    return new Proxy({}, {
        get: function (target, name) {
            if (typeof name !== 'string') return undefined;
            if (name === '__cp_handle__') return handle;
            switch (bridge.kind(handle, name)) {
            case 1: return bridge.get(handle, name);
            case 2: return function () {
                return bridge.call(handle, name, Array.prototype.slice.call(arguments));
            };
            }
            return undefined;
        },
        set: function (target, name, value) {
            if (typeof name === 'string') bridge.put(handle, name, value);
            return true;
        },
        has: function (target, name) {
            return typeof name === 'string' && bridge.kind(handle, name) !== 0;
        }
    });
})
)JS";

// The JScript objects that walk collections and arrays, and the two ways to
// make a component; all go through the bridge.
const char* const kGlobals = R"JS(
(function (bridge) {
    function Enumerator(collection) {
        if (!(this instanceof Enumerator)) return new Enumerator(collection);
        if (Array.isArray(collection)) this._items = collection.slice();
        else if (collection instanceof VBArray) this._items = collection.toArray();
        else if (collection !== undefined && collection !== null &&
                 collection.__cp_handle__ !== undefined)
            this._items = bridge.items(collection.__cp_handle__);
        else this._items = [];
        this._at = 0;
    }
    Enumerator.prototype.atEnd = function () { return this._at >= this._items.length; };
    Enumerator.prototype.item = function () { return this._items[this._at]; };
    Enumerator.prototype.moveNext = function () {
        if (this._at < this._items.length) ++this._at;
    };
    Enumerator.prototype.moveFirst = function () { this._at = 0; };
    // Arrays from objects arrive as JavaScript arrays; VBArray keeps
    // scripts written for a SAFEARRAY working.
    function VBArray(a) {
        if (!(this instanceof VBArray)) return new VBArray(a);
        this._a = a instanceof VBArray ? a._a.slice() : Array.isArray(a) ? a.slice() : [];
    }
    VBArray.prototype.toArray = function () { return this._a.slice(); };
    VBArray.prototype.lbound = function () { return 0; };
    VBArray.prototype.ubound = function () { return this._a.length - 1; };
    VBArray.prototype.getItem = function (i) { return this._a[i]; };
    VBArray.prototype.dimensions = function () { return 1; };
    function ActiveXObject(progId) { return bridge.create(String(progId)); }
    return { ActiveXObject: ActiveXObject, CreateObject: ActiveXObject,
             Enumerator: Enumerator, VBArray: VBArray };
})
)JS";

QString Describe(cp_result status) {
    switch (status) {
    case CP_E_UNKNOWNNAME:
    case CP_E_MEMBERNOTFOUND:
        return QStringLiteral("Object doesn't support this property or method");
    case CP_E_BADPARAMCOUNT:
        return QStringLiteral("Wrong number of arguments or invalid property assignment");
    case CP_E_TYPEMISMATCH:
        return QStringLiteral("Type mismatch");
    }
    return QStringLiteral("Automation error");
}

} // namespace

CJsBridge::CJsBridge(QJSEngine& engine) : engine_(engine) {
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    makeProxy_ =
        engine_.evaluate(QString::fromUtf8(kProxyFactory), QString::fromLatin1(kInternalFile));
}

CJsBridge::~CJsBridge() {
    Clear();
}

void CJsBridge::Clear() {
    entries_.clear();
    handles_.clear();
    makeProxy_ = QJSValue();
}

cp_object* CJsBridge::ObjectOf(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(entries_.size())) return nullptr;
    return entries_[handle].object.Get();
}

QJSValue CJsBridge::Wrap(cp_object* object) {
    if (!object) return QJSValue(QJSValue::NullValue);
    const auto it = handles_.find(object);
    if (it != handles_.end()) return entries_[it->second].proxy;
    const int handle = static_cast<int>(entries_.size());
    Entry entry;
    entry.object = dispatch::CObjectRef::Share(object);
    entry.proxy = makeProxy_.call({engine_.newQObject(this), QJSValue(handle)});
    entries_.push_back(entry);
    handles_[object] = handle;
    return entries_.back().proxy;
}

QJSValue CJsBridge::ToJs(const CVariant& value) {
    switch (value.Type()) {
    case CP_VT_EMPTY:
        return QJSValue(QJSValue::UndefinedValue);
    case CP_VT_BOOL:
        return QJSValue(value.ToBool());
    case CP_VT_I2:
    case CP_VT_I4:
        return QJSValue(value.ToInt());
    case CP_VT_DOUBLE:
        return QJSValue(value.ToDouble());
    case CP_VT_STRING:
        return QJSValue(QString::fromStdString(value.ToString()));
    case CP_VT_BYTES:
        return QJSValue(QString::fromStdString(gbk::ToUtf8(value.ToString())));
    case CP_VT_OBJECT:
        return Wrap(value.Object());
    case CP_VT_ARRAY: {
        const std::vector<CVariant> items = value.Items();
        QJSValue array = engine_.newArray(static_cast<quint32>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            array.setProperty(static_cast<quint32>(i), ToJs(items[i]));
        return array;
    }
    }
    return QJSValue(QJSValue::UndefinedValue);
}

CVariant CJsBridge::FromJs(const QJSValue& value) {
    if (value.isBool()) return CVariant(value.toBool());
    if (value.isNumber()) {
        const double d = value.toNumber();
        if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0)
            return CVariant(static_cast<int>(d));
        return CVariant(d);
    }
    if (value.isString()) return CVariant(std::string_view(value.toString().toStdString()));
    if (value.isObject()) {
        const QJSValue handle = value.property(QString::fromLatin1(kHandleKey));
        if (handle.isNumber()) return CVariant(ObjectOf(handle.toInt()));
        return CVariant(std::string_view(value.toString().toStdString()));
    }
    return CVariant();
}

int CJsBridge::kind(int handle, const QString& name) {
    cp_object* object = ObjectOf(handle);
    if (!object) return 0;
    const std::string key = name.toStdString();
    const cp_type_desc* cls = object->vtbl->get_class_info(object);
    if (cls && cls->default_interface) {
        const cp_member_desc* m = dispatch::FindMember(*cls->default_interface, key);
        if (!m) return 0;
        // A property with parameters (a dictionary's Item) is called.
        return m->kind == CP_MEMBER_METHOD || m->param_count > 0 ? 2 : 1;
    }
    // Without type information a name is read as a property; one that will
    // not be read without arguments is a method.
    const cp_dispid id = dispatch::IdOfName(object, key);
    if (id == CP_DISPID_UNKNOWN) return 0;
    const dispatch::CallResult r = dispatch::InvokeById(object, id, CP_INVOKE_PROPERTYGET);
    return r.status == CP_E_BADPARAMCOUNT ? 2 : 1;
}

void CJsBridge::ThrowCallError(const QString& name, cp_result status, const cp_excepinfo& error) {
    const bool raised = status == CP_E_EXCEPTION;
    const cp_result scode = raised ? error.scode : status;
    QString message =
        raised && error.description[0] ? QString::fromUtf8(error.description) : Describe(status);
    if (!raised) message += QStringLiteral(": '%1'").arg(name);
    QJSValue e = engine_.newErrorObject(QJSValue::GenericError, message);
    e.setProperty(QStringLiteral("number"), QJSValue(static_cast<int>(scode)));
    e.setProperty(QStringLiteral("description"), QJSValue(message));
    if (raised && error.source[0])
        e.setProperty(QStringLiteral("source"), QJSValue(QString::fromUtf8(error.source)));
    engine_.throwError(e);
}

QJSValue CJsBridge::get(int handle, const QString& name) {
    const dispatch::CallResult r = dispatch::InvokeByName(ObjectOf(handle), name.toStdString(),
                                                          CP_INVOKE_PROPERTYGET | CP_INVOKE_METHOD);
    if (!r.Ok()) {
        ThrowCallError(name, r.status, r.error);
        return QJSValue();
    }
    return ToJs(r.value);
}

void CJsBridge::put(int handle, const QString& name, const QJSValue& value) {
    const dispatch::CallResult r =
        dispatch::PutProperty(ObjectOf(handle), name.toStdString(), FromJs(value));
    if (!r.Ok()) ThrowCallError(name, r.status, r.error);
}

QJSValue CJsBridge::call(int handle, const QString& name, const QJSValue& args) {
    std::vector<CVariant> values;
    const int count = args.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i)
        values.push_back(FromJs(args.property(static_cast<quint32>(i))));
    const dispatch::CallResult r =
        dispatch::CallMethod(ObjectOf(handle), name.toStdString(), values);
    if (!r.Ok()) {
        ThrowCallError(name, r.status, r.error);
        return QJSValue();
    }
    return ToJs(r.value);
}

} // namespace jscript

namespace jscript {

QJSValue CJsBridge::Globals() {
    const QJSValue make =
        engine_.evaluate(QString::fromUtf8(kGlobals), QString::fromLatin1(kInternalFile));
    return make.call({engine_.newQObject(this)});
}

void CJsBridge::ThrowScriptError(int number, const QString& message) {
    QJSValue e = engine_.newErrorObject(QJSValue::GenericError, message);
    e.setProperty(QStringLiteral("number"),
                  QJSValue(static_cast<int>(0x800A0000u | static_cast<unsigned>(number))));
    e.setProperty(QStringLiteral("description"), QJSValue(message));
    engine_.throwError(e);
}

QJSValue CJsBridge::create(const QString& progId) {
    cp_object* object = factory_ ? factory_(progId.toStdString()) : nullptr;
    if (!object) {
        ThrowScriptError(429, QStringLiteral("ActiveX component can't create object: '%1'")
                                  .arg(progId));
        return QJSValue();
    }
    const dispatch::CObjectRef owned = dispatch::CObjectRef::Adopt(object);
    return Wrap(owned.Get());
}

QJSValue CJsBridge::items(int handle) {
    dispatch::CItemWalker walker;
    dispatch::CallResult failure;
    const cp_result status = walker.Open(ObjectOf(handle), &failure);
    if (CP_FAILED(status)) {
        if (status == CP_E_EXCEPTION)
            ThrowCallError(QStringLiteral(CP_NEWENUM_NAME), status, failure.error);
        else
            ThrowScriptError(451, QStringLiteral("Object not a collection"));
        return QJSValue();
    }
    QJSValue array = engine_.newArray();
    quint32 n = 0;
    CVariant item;
    cp_result step = CP_OK;
    while (walker.Next(item, &step, &failure)) {
        if (engine_.isInterrupted()) break;
        array.setProperty(n++, ToJs(item));
    }
    if (CP_FAILED(step)) {
        ThrowCallError(QStringLiteral(CP_ENUM_NEXT_NAME), step, failure.error);
        return QJSValue();
    }
    return array;
}

} // namespace jscript
