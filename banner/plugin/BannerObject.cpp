#include "BannerObject.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <atomic>
#include <new>
#include <string>
#include <strings.h>

#include "GroupArtCharForm.h"
#include "LibraryPath.h"
#include "MenuIcon.h"
#include "dispatch/Call.h"

namespace banner_plugin {
namespace {

std::atomic<int> g_live{0};

enum Member : cp_dispid {
    kDescription = 1,
    kShowAbout,
    kMenuName,
    kInit,
    kOnMenu,
    kMenuIcon,
    kMenuDescription,
    kName,
    kPictureData
};

struct NamedMember {
    const char* name;
    cp_dispid id;
};

constexpr NamedMember kBannerMembers[] = {{"Description", kDescription},
                                          {"ShowAbout", kShowAbout},
                                          {"MenuName", kMenuName},
                                          {"Init", kInit},
                                          {"OnMenu", kOnMenu},
                                          {"MenuIcon", kMenuIcon},
                                          {"MenuDescription", kMenuDescription},
                                          {"Name", kName}};
constexpr NamedMember kPictureMembers[] = {{CP_PICTURE_DATA, kPictureData}};

const char* const kTitle = "Cellplug";
const char* const kAboutText = "艺术字插件 1.00：把输入的文字排成大号字符画，复制后贴进编辑器。";

// The object's data after the ABI header; one layout serves both classes.
struct Object {
    cp_object header;
    std::atomic<uint32_t> refs;
    bool picture;
    std::string data;
    // The editor's Application object from Init, held until the banner
    // object goes (the editor releases plug-ins before its script objects),
    // so the window can ask the document's code page.
    cp_object* application = nullptr;
};

Object* Self(cp_object* o) {
    return reinterpret_cast<Object*>(o);
}

uint32_t AddRef(cp_object* o) {
    return ++Self(o)->refs;
}

uint32_t Release(cp_object* o) {
    const uint32_t left = --Self(o)->refs;
    if (left == 0) {
        if (cp_object* app = Self(o)->application) app->vtbl->release(app);
        delete Self(o);
        --g_live;
    }
    return left;
}

template <std::size_t N>
cp_result Lookup(const NamedMember (&table)[N], const char* const* names, uint32_t count,
                 cp_dispid* ids) {
    cp_result result = CP_OK;
    for (uint32_t i = 0; i < count; ++i) {
        ids[i] = CP_DISPID_UNKNOWN;
        for (const NamedMember& m : table)
            if (names[i] && strcasecmp(names[i], m.name) == 0) ids[i] = m.id;
        if (ids[i] == CP_DISPID_UNKNOWN) result = CP_E_UNKNOWNNAME;
    }
    return result;
}

cp_result GetIds(cp_object* o, const char* const* names, uint32_t count, cp_dispid* ids) {
    if (!ids || (count && !names)) return CP_E_POINTER;
    return Self(o)->picture ? Lookup(kPictureMembers, names, count, ids)
                            : Lookup(kBannerMembers, names, count, ids);
}

cp_result SetText(cp_variant* result, const char* text) {
    if (!result) return CP_OK;
    return cp_variant_set_string(result, CP_VT_STRING, text, uint32_t(strlen(text)));
}

// The document's code page through Application.Window.CodePage; GBK when
// the editor gave no object or an older one lacks the property.
int DocumentCodePage(cp_object* application) {
    if (!application) return 936;
    const dispatch::CallResult window = dispatch::GetProperty(application, "Window");
    cp_object* object = window.Ok() ? window.value.Object() : nullptr;
    if (!object) return 936;
    const dispatch::CallResult codePage = dispatch::GetProperty(object, "CodePage");
    return codePage.Ok() ? codePage.value.ToInt() : 936;
}

// OnMenu: a fresh window each time (so the font list is read again), modal
// without an owner; the call returns when it is closed. The banner is shown
// in the document's code page, so what is copied pastes cell for cell.
cp_result OpenWindow(cp_object* application) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return CP_E_FAIL;
    CGroupArtCharForm form(QString::fromStdString(FontFolder()));
    form.setCodePage(DocumentCodePage(application));
    form.exec();
    return CP_OK;
}

cp_result ShowAbout() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return CP_E_FAIL;
    QMessageBox::information(nullptr, QString::fromUtf8(kTitle), QString::fromUtf8(kAboutText));
    return CP_OK;
}

cp_result InvokeBanner(Object* self, cp_dispid id, const cp_variant* args, uint32_t argCount,
                       cp_variant* result) {
    switch (id) {
    case kName:
        return SetText(result, "艺术字插件");
    case kDescription:
    case kMenuName:
    case kMenuDescription:
        return SetText(result, "艺术字编辑器");
    case kMenuIcon: {
        if (!result) return CP_OK;
        const std::string png = MenuIconPng();
        cp_object* picture = NewPicture(png.data(), uint32_t(png.size()));
        if (!picture) return CP_E_OUTOFMEMORY;
        cp_variant_clear(result);
        result->type = CP_VT_OBJECT;
        result->u.obj = picture;
        return CP_OK;
    }
    case kInit:
        // True whatever it is given; an object given is kept for the
        // document's code page.
        if (argCount > 1) return CP_E_BADPARAMCOUNT;
        if (argCount == 1 && args && args[0].type == CP_VT_OBJECT && args[0].u.obj) {
            cp_object* app = args[0].u.obj;
            app->vtbl->add_ref(app);
            if (self->application) self->application->vtbl->release(self->application);
            self->application = app;
        }
        if (result) {
            cp_variant_clear(result);
            result->type = CP_VT_BOOL;
            result->u.b = 1;
        }
        return CP_OK;
    case kOnMenu:
        return OpenWindow(self->application);
    case kShowAbout:
        return ShowAbout();
    default:
        return CP_E_MEMBERNOTFOUND;
    }
}

cp_result Invoke(cp_object* o, cp_dispid id, uint32_t flags, const cp_variant* args,
                 uint32_t argCount, cp_variant* result, cp_excepinfo* error) {
    if (flags & CP_INVOKE_PROPERTYPUT) return CP_E_SETNOTSUPPORTED;
    try {
        if (!Self(o)->picture) return InvokeBanner(Self(o), id, args, argCount, result);
        if (id != kPictureData) return CP_E_MEMBERNOTFOUND;
        const std::string& data = Self(o)->data;
        return result
                   ? cp_variant_set_string(result, CP_VT_BYTES, data.data(), uint32_t(data.size()))
                   : CP_OK;
    } catch (...) {
        // Nothing may unwind into the caller's C frames.
        cp_excepinfo_set(error, CP_E_EXCEPTION, 0, kProgId, "internal error");
        return CP_E_EXCEPTION;
    }
}

const cp_type_desc* ClassInfo(cp_object*) {
    return nullptr;
}

cp_result Advise(cp_object*, cp_object*, uint32_t*) {
    return CP_E_NOTIMPL;
}

cp_result Unadvise(cp_object*, uint32_t) {
    return CP_E_NOTIMPL;
}

const cp_object_vtbl kVtbl = {&AddRef, &Release, &GetIds, &Invoke, &ClassInfo, &Advise, &Unadvise};

cp_object* NewObject(bool picture, std::string data) {
    auto* o = new (std::nothrow) Object{{&kVtbl}, {1}, picture, std::move(data), nullptr};
    if (o) ++g_live;
    return o ? &o->header : nullptr;
}

} // namespace

cp_object* NewBanner() {
    return NewObject(false, {});
}

cp_object* NewPicture(const char* data, uint32_t size) {
    return NewObject(true, std::string(data, size));
}

int LiveObjects() {
    return g_live.load();
}

} // namespace banner_plugin
