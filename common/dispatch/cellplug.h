/* The editor's automation ABI: late-bound objects that plug-ins built apart
 * from the editor, and script engines, call by name. Plain C, no library to
 * link: everything a caller needs is in this header.
 *
 * An object is a pointer to a struct whose first member is its function
 * table. Reference counting follows the usual rules: a function that hands
 * out an object has added a reference for the receiver; arguments are
 * borrowed for the length of the call.
 *
 * Strings cross the boundary as UTF-8 with an explicit length and are
 * allocated with malloc: a callee fills a result with malloc'd bytes and the
 * caller releases it with cp_variant_clear. Both sides of the boundary share
 * the process's C library, so malloc and free agree. */
#ifndef CELLPLUG_H
#define CELLPLUG_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CELLPLUG_ABI_VERSION 1

/* Result codes keep the automation status values, so a status shown in an
 * error report ("Scode:%x") means what it would mean elsewhere. */
typedef int32_t cp_result;
#define CP_OK ((cp_result)0)
#define CP_FALSE ((cp_result)1)
#define CP_E_NOTIMPL ((cp_result)0x80004001)
#define CP_E_NOINTERFACE ((cp_result)0x80004002)
#define CP_E_POINTER ((cp_result)0x80004003)
#define CP_E_FAIL ((cp_result)0x80004005)
#define CP_E_INVALIDARG ((cp_result)0x80070057)
#define CP_E_OUTOFMEMORY ((cp_result)0x8007000E)
#define CP_E_MEMBERNOTFOUND ((cp_result)0x80020003)
#define CP_E_TYPEMISMATCH ((cp_result)0x80020005)
#define CP_E_UNKNOWNNAME ((cp_result)0x80020006)
#define CP_E_EXCEPTION ((cp_result)0x80020009)
#define CP_E_BADPARAMCOUNT ((cp_result)0x8002000E)
#define CP_E_ELEMENTNOTFOUND ((cp_result)0x8002802B)
/* The status of assigning to a read-only property. */
#define CP_E_SETNOTSUPPORTED ((cp_result)0x800A017F)

#define CP_SUCCEEDED(r) ((r) >= 0)
#define CP_FAILED(r) ((r) < 0)

typedef int32_t cp_dispid;
#define CP_DISPID_UNKNOWN ((cp_dispid)-1)
/* The default member: what "obj(args)" calls when no member is named. An
 * object without one answers CP_E_MEMBERNOTFOUND for this id. */
#define CP_DISPID_VALUE ((cp_dispid)0)

/* Collections. An object that can be walked with "For Each" (VBScript) or
 * "new Enumerator(obj)" (JScript) answers the name CP_NEWENUM_NAME, read
 * as a property or called without arguments, with an enumerator: an object
 * whose method CP_ENUM_NEXT_NAME, called without arguments, answers CP_OK
 * and the next element in its result, or CP_FALSE and an empty result once
 * every element has been given. The enumerator holds its own references,
 * so the collection may change while it is walked. */
#define CP_NEWENUM_NAME "_NewEnum"
#define CP_ENUM_NEXT_NAME "Next"

/* Invoke flags; a property read may also be asked as a method call. */
#define CP_INVOKE_METHOD 1u
#define CP_INVOKE_PROPERTYGET 2u
#define CP_INVOKE_PROPERTYPUT 4u

typedef enum cp_vartype {
    CP_VT_EMPTY = 0,
    CP_VT_BOOL = 1,
    CP_VT_I2 = 2, /* 16-bit integer, held in i */
    CP_VT_I4 = 3, /* 32-bit integer, held in i */
    CP_VT_DOUBLE = 4,
    CP_VT_STRING = 5, /* UTF-8 text */
    CP_VT_OBJECT = 6,
    CP_VT_BYTES = 7, /* raw bytes, such as GBK text */
    /* A list of values, held in a; each element is owned by the array and
     * cleared with it. Libraries built before arrays existed never see one
     * unless a caller passes it, and then treat it as a value they cannot
     * convert. */
    CP_VT_ARRAY = 8
} cp_vartype;

struct cp_object;

typedef struct cp_variant {
    int32_t type; /* a cp_vartype */
    union {
        int32_t b; /* CP_VT_BOOL: 0 or 1 */
        int32_t i;
        double d;
        struct {
            char* data; /* malloc'd, zero-terminated, len bytes before the zero */
            uint32_t len;
        } s;
        struct cp_object* obj; /* owned reference, may be null */
        struct {
            struct cp_variant* items; /* malloc'd, count elements; null when count is 0 */
            uint32_t count;
        } a;
    } u;
} cp_variant;

/* What a failed call raised. Fixed buffers, so nothing needs freeing. */
typedef struct cp_excepinfo {
    int32_t code;  /* 16-bit error number, 0 when scode says it all */
    int32_t scode; /* the status, a cp_result */
    char source[128];
    char description[256];
} cp_excepinfo;

/* ---- type information: static tables, never freed ---- */

typedef enum cp_member_kind {
    CP_MEMBER_PROPERTY_RO = 1, /* read; assigning raises CP_E_SETNOTSUPPORTED */
    CP_MEMBER_PROPERTY_RW = 2,
    CP_MEMBER_METHOD = 3
} cp_member_kind;

typedef struct cp_param_desc {
    const char* name;
    int32_t type;          /* a cp_vartype; an enumeration travels as CP_VT_I4 */
    const char* enum_name; /* the enumeration's name, or null */
} cp_param_desc;

typedef struct cp_member_desc {
    cp_dispid id;
    const char* name;
    int32_t kind;                 /* a cp_member_kind */
    int32_t result_type;          /* a cp_vartype; CP_VT_EMPTY for none */
    const char* result_interface; /* interface name of an object result, or null */
    const char* result_enum;      /* enumeration name of the result, or null */
    uint32_t param_count;
    const cp_param_desc* params;
} cp_member_desc;

typedef struct cp_enum_value {
    const char* name;
    int32_t value;
} cp_enum_value;

typedef enum cp_type_kind {
    CP_TKIND_ENUM = 1,
    CP_TKIND_DISPATCH = 2,
    CP_TKIND_DUAL = 3, /* a dispatch interface also callable through a table */
    CP_TKIND_CLASS = 4
} cp_type_kind;

typedef struct cp_type_desc {
    const char* name;
    int32_t kind; /* a cp_type_kind */
    const char* guid;
    uint32_t member_count; /* interfaces: members; enumerations: values */
    const cp_member_desc* members;
    const cp_enum_value* values;
    /* classes: the default interface and the default event interface */
    const struct cp_type_desc* default_interface;
    const struct cp_type_desc* source_interface;
} cp_type_desc;

typedef struct cp_typelib {
    const char* name;
    const char* guid;
    uint16_t major;
    uint16_t minor;
    uint32_t type_count;
    const cp_type_desc* types;
} cp_typelib;

/* ---- objects ---- */

typedef struct cp_object_vtbl {
    uint32_t (*add_ref)(struct cp_object* self);
    uint32_t (*release)(struct cp_object* self);
    /* Looks up one dispatch id per name, compared without regard to ASCII
     * case; unknown names get CP_DISPID_UNKNOWN and the answer is
     * CP_E_UNKNOWNNAME. */
    cp_result (*get_ids_of_names)(struct cp_object* self, const char* const* names, uint32_t count,
                                  cp_dispid* ids);
    /* args[0] is the first parameter. result may be null when none is
     * wanted; error may be null. A put takes the value as its one argument. */
    cp_result (*invoke)(struct cp_object* self, cp_dispid id, uint32_t flags,
                        const cp_variant* args, uint32_t arg_count, cp_variant* result,
                        cp_excepinfo* error);
    /* The object's class description (its default and source interfaces
     * among the library's types), or null when it has none. */
    const cp_type_desc* (*get_class_info)(struct cp_object* self);
    /* Event sinks: a sink is any object; each event is invoked on it as a
     * method with the event interface's dispatch id. Objects without events
     * answer CP_E_NOTIMPL. */
    cp_result (*advise)(struct cp_object* self, struct cp_object* sink, uint32_t* cookie);
    cp_result (*unadvise)(struct cp_object* self, uint32_t cookie);
} cp_object_vtbl;

typedef struct cp_object {
    const cp_object_vtbl* vtbl;
} cp_object;

/* ---- variant helpers ---- */

static inline void cp_variant_init(cp_variant* v) {
    memset(v, 0, sizeof *v);
}

static inline void cp_variant_clear(cp_variant* v) {
    if (v->type == CP_VT_STRING || v->type == CP_VT_BYTES) {
        free(v->u.s.data);
    } else if (v->type == CP_VT_ARRAY) {
        uint32_t i;
        for (i = 0; i < v->u.a.count; ++i)
            cp_variant_clear(&v->u.a.items[i]);
        free(v->u.a.items);
    } else if (v->type == CP_VT_OBJECT && v->u.obj) {
        v->u.obj->vtbl->release(v->u.obj);
    }
    cp_variant_init(v);
}

/* Copies len bytes into a new string variant; CP_E_OUTOFMEMORY on failure. */
static inline cp_result cp_variant_set_string(cp_variant* v, int32_t type, const char* data,
                                              uint32_t len) {
    char* copy = (char*)malloc((size_t)len + 1);
    if (!copy) return CP_E_OUTOFMEMORY;
    if (len) memcpy(copy, data, len);
    copy[len] = '\0';
    cp_variant_clear(v);
    v->type = type;
    v->u.s.data = copy;
    v->u.s.len = len;
    return CP_OK;
}

/* Makes v an array of count empty elements, which the caller fills;
 * CP_E_OUTOFMEMORY on failure (v is then empty). */
static inline cp_result cp_variant_set_array(cp_variant* v, uint32_t count) {
    cp_variant* items = NULL;
    if (count) {
        items = (cp_variant*)calloc(count, sizeof *items); /* all zero: CP_VT_EMPTY */
        if (!items) {
            cp_variant_clear(v);
            return CP_E_OUTOFMEMORY;
        }
    }
    cp_variant_clear(v);
    v->type = CP_VT_ARRAY;
    v->u.a.items = items;
    v->u.a.count = count;
    return CP_OK;
}

/* Fills an exception record; the texts are cut to fit. */
static inline void cp_excepinfo_set(cp_excepinfo* e, int32_t scode, int32_t code,
                                    const char* source, const char* description) {
    if (!e) return;
    memset(e, 0, sizeof *e);
    e->scode = scode;
    e->code = code;
    if (source) strncpy(e->source, source, sizeof e->source - 1);
    if (description) strncpy(e->description, description, sizeof e->description - 1);
}

/* ---- in-process components (plug-in libraries) ----
 *
 * A component library exports four entry points with these names. It
 * registers its classes through the host's registrar, which records them in
 * the host's component list (ProgID -> class id and library path); the host
 * then creates objects by ProgID, loading the recorded library and asking it
 * for the class id. */

typedef struct cp_registrar {
    void* context;
    /* Records `progid` as the class `clsid` served by the library at
     * `library_path` (absolute). */
    cp_result (*register_class)(void* context, const char* progid, const char* clsid,
                                const char* library_path);
    cp_result (*unregister_class)(void* context, const char* progid);
} cp_registrar;

typedef cp_result (*cp_register_server_fn)(const cp_registrar* registrar);
typedef cp_result (*cp_unregister_server_fn)(const cp_registrar* registrar);
/* A new object of class `clsid`, with a reference for the caller. */
typedef cp_result (*cp_get_class_object_fn)(const char* clsid, cp_object** object);
/* CP_OK when no object of the library is alive, CP_FALSE otherwise. */
typedef cp_result (*cp_can_unload_now_fn)(void);

#define CP_EXPORT_REGISTER_SERVER "DllRegisterServer"
#define CP_EXPORT_UNREGISTER_SERVER "DllUnregisterServer"
#define CP_EXPORT_GET_CLASS_OBJECT "DllGetClassObject"
#define CP_EXPORT_CAN_UNLOAD_NOW "DllCanUnloadNow"

/* A picture object (as a plug-in's MenuIcon) answers this read-only
 * property with the bytes of an image file (PNG) as CP_VT_BYTES. */
#define CP_PICTURE_DATA "PictureData"

#ifdef __cplusplus
}
#endif

#endif /* CELLPLUG_H */
