/*
 * A pointer and a keyboard for a wlroots compositor that has no input
 * devices (a headless sway): created through the virtual pointer and virtual
 * keyboard protocols, driven by commands read line by line from stdin.
 *
 *   move X Y           the pointer to a point of the output
 *   glide X Y STEPS    from where it is to a point, in even steps
 *   down [BUTTON]      BUTTON: left (the default), right or middle
 *   up [BUTTON]
 *   click [BUTTON]
 *   dclick             a double click of the left button
 *   wheel STEPS        positive: down, negative: up
 *   key CHORD          a keysym name with modifiers first: Escape, shift+Tab
 *
 * Each command is answered on stdout, "ok" or "error: WHY", once the
 * compositor has handled it (a round trip), so the caller knows the events
 * are on their way to the window under the pointer. The first line out is
 * "ready" once both devices exist. The devices live as long as the program:
 * destroying the pointer would take the seat's pointer away from every client.
 *
 * Usage: mvx-wlinput [WIDTH HEIGHT]   the output's size (1600 1000)
 */
#define _GNU_SOURCE
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

/* A hand's double click: how long the button stays down, and the pause
 * between the two clicks. */
enum { ClickHoldMs = 30, DoubleClickGapMs = 80 };

struct input {
    struct wl_display* display;
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* pointerManager;
    struct zwp_virtual_keyboard_manager_v1* keyboardManager;
    struct zwlr_virtual_pointer_v1* pointer;
    struct zwp_virtual_keyboard_v1* keyboard;
    struct xkb_keymap* keymap;
    struct xkb_state* state;
    unsigned width, height;
    double x, y;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    struct input* in = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !in->seat)
        in->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        in->pointerManager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        in->keyboardManager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    (void)version;
}

static void globalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

static uint32_t now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* The keymap goes to the compositor as a file it maps. */
static int sendKeymap(struct input* in) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return -1;
    struct xkb_rule_names names = {0};
    in->keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    if (!in->keymap)
        return -1;
    in->state = xkb_state_new(in->keymap);
    char* text = xkb_keymap_get_as_string(in->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("mvx-wlinput-keymap", MFD_CLOEXEC);
    const int written = fd >= 0 && write(fd, text, size) == (ssize_t)size;
    free(text);
    if (!written) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    zwp_virtual_keyboard_v1_keymap(in->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
    close(fd);
    return 0;
}

static int connectDevices(struct input* in) {
    in->display = wl_display_connect(NULL);
    if (!in->display) {
        fprintf(stderr, "mvx-wlinput: no Wayland display\n");
        return -1;
    }
    struct wl_registry* registry = wl_display_get_registry(in->display);
    wl_registry_add_listener(registry, &registryListener, in);
    wl_display_roundtrip(in->display);
    if (!in->seat || !in->pointerManager || !in->keyboardManager) {
        fprintf(stderr, "mvx-wlinput: the compositor offers no seat, virtual pointer or virtual keyboard\n");
        return -1;
    }
    in->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(in->pointerManager, in->seat);
    in->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(in->keyboardManager, in->seat);
    if (sendKeymap(in) != 0) {
        fprintf(stderr, "mvx-wlinput: no keymap\n");
        return -1;
    }
    if (wl_display_roundtrip(in->display) < 0)
        return -1;
    /* Clients bind the seat's new keyboard and read its keymap only after
     * the capability change reaches them: a key sent before that is lost,
     * and nothing here can see when they are done. */
    usleep(200 * 1000);
    return 0;
}

static void moveTo(struct input* in, double x, double y) {
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x > in->width - 1)
        x = in->width - 1;
    if (y > in->height - 1)
        y = in->height - 1;
    in->x = x;
    in->y = y;
    zwlr_virtual_pointer_v1_motion_absolute(in->pointer, now(), (uint32_t)(x + 0.5), (uint32_t)(y + 0.5), in->width,
                                            in->height);
    zwlr_virtual_pointer_v1_frame(in->pointer);
}

static int buttonCode(const char* name) {
    if (!name || !*name || strcmp(name, "left") == 0)
        return BTN_LEFT;
    if (strcmp(name, "right") == 0)
        return BTN_RIGHT;
    if (strcmp(name, "middle") == 0)
        return BTN_MIDDLE;
    return -1;
}

static void button(struct input* in, int code, int down) {
    zwlr_virtual_pointer_v1_button(in->pointer, now(), (uint32_t)code,
                                   down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(in->pointer);
}

static void wheel(struct input* in, int steps) {
    const int direction = steps > 0 ? 1 : -1;
    for (int i = 0; i < abs(steps); ++i) {
        zwlr_virtual_pointer_v1_axis_source(in->pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
        zwlr_virtual_pointer_v1_axis_discrete(in->pointer, now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                              wl_fixed_from_int(15 * direction), direction);
        zwlr_virtual_pointer_v1_frame(in->pointer);
    }
}

/* The key and the shift level that give a keysym in the first layout. */
static int keyFor(struct input* in, xkb_keysym_t sym, xkb_keycode_t* code, int* shifted) {
    const xkb_keycode_t last = xkb_keymap_max_keycode(in->keymap);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(in->keymap); key <= last; ++key) {
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* syms = NULL;
            const int count = xkb_keymap_key_get_syms_by_level(in->keymap, key, 0, level, &syms);
            for (int i = 0; i < count; ++i) {
                if (syms[i] == sym) {
                    *code = key;
                    *shifted = level == 1;
                    return 0;
                }
            }
        }
    }
    return -1;
}

static void sendKey(struct input* in, xkb_keycode_t code, int down) {
    /* evdev codes are xkb's minus eight. */
    zwp_virtual_keyboard_v1_key(in->keyboard, now(), code - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(in->state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(in->keyboard, xkb_state_serialize_mods(in->state, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LOCKED),
                                      xkb_state_serialize_layout(in->state, XKB_STATE_LAYOUT_EFFECTIVE));
}

static const char* modifierKey(const char* name) {
    if (strcmp(name, "shift") == 0)
        return "Shift_L";
    if (strcmp(name, "ctrl") == 0 || strcmp(name, "control") == 0)
        return "Control_L";
    if (strcmp(name, "alt") == 0)
        return "Alt_L";
    if (strcmp(name, "super") == 0)
        return "Super_L";
    return NULL;
}

/* Presses the modifiers of CHORD in order, then its key, and lets go of all
 * of them in reverse. */
static const char* key(struct input* in, char* chord) {
    xkb_keycode_t held[8];
    int count = 0;
    for (char* part = strtok(chord, "+"); part; part = strtok(NULL, "+")) {
        if (count == 8)
            return "too many keys";
        const char* modifier = modifierKey(part);
        xkb_keysym_t sym = xkb_keysym_from_name(modifier ? modifier : part, XKB_KEYSYM_NO_FLAGS);
        if (sym == XKB_KEY_NoSymbol)
            sym = xkb_keysym_from_name(part, XKB_KEYSYM_CASE_INSENSITIVE);
        int shifted = 0;
        if (sym == XKB_KEY_NoSymbol || keyFor(in, sym, &held[count], &shifted) != 0)
            return "no key gives that keysym";
        if (shifted && !modifier) {
            xkb_keycode_t shift;
            int unused;
            if (keyFor(in, XKB_KEY_Shift_L, &shift, &unused) == 0 && count < 7) {
                held[count + 1] = held[count];
                held[count++] = shift;
                sendKey(in, shift, 1);
            }
        }
        sendKey(in, held[count++], 1);
    }
    if (count == 0)
        return "no key named";
    while (count > 0)
        sendKey(in, held[--count], 0);
    return NULL;
}

/* Runs one command line; NULL when it went well, else why not. */
static const char* run(struct input* in, char* line) {
    char* command = strtok(line, " \t\n");
    char* a = strtok(NULL, " \t\n");
    char* b = strtok(NULL, " \t\n");
    char* c = strtok(NULL, " \t\n");
    if (!command)
        return "empty command";
    if (strcmp(command, "move") == 0) {
        if (!a || !b)
            return "move X Y";
        moveTo(in, atof(a), atof(b));
    } else if (strcmp(command, "glide") == 0) {
        const int steps = c ? atoi(c) : 0;
        if (!a || !b || steps < 1)
            return "glide X Y STEPS";
        const double x0 = in->x, y0 = in->y, x1 = atof(a), y1 = atof(b);
        for (int i = 1; i <= steps; ++i) {
            moveTo(in, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
            wl_display_roundtrip(in->display);
        }
    } else if (strcmp(command, "down") == 0 || strcmp(command, "up") == 0 || strcmp(command, "click") == 0) {
        const int code = buttonCode(a);
        if (code < 0)
            return "buttons are left, right and middle";
        if (strcmp(command, "up") != 0)
            button(in, code, 1);
        if (strcmp(command, "down") != 0)
            button(in, code, 0);
    } else if (strcmp(command, "dclick") == 0) {
        /* Two clicks as a hand makes them: each delivered before the next,
         * with a short gap, well inside any double-click interval. */
        for (int i = 0; i < 2; ++i) {
            if (i > 0)
                usleep(DoubleClickGapMs * 1000);
            button(in, BTN_LEFT, 1);
            if (wl_display_roundtrip(in->display) < 0)
                return "the compositor closed the connection";
            usleep(ClickHoldMs * 1000);
            button(in, BTN_LEFT, 0);
            if (wl_display_roundtrip(in->display) < 0)
                return "the compositor closed the connection";
        }
    } else if (strcmp(command, "wheel") == 0) {
        if (!a || atoi(a) == 0)
            return "wheel STEPS";
        wheel(in, atoi(a));
    } else if (strcmp(command, "key") == 0) {
        if (!a)
            return "key CHORD";
        const char* why = key(in, a);
        if (why)
            return why;
    } else {
        return "unknown command";
    }
    return wl_display_roundtrip(in->display) < 0 ? "the compositor closed the connection" : NULL;
}

int main(int argc, char** argv) {
    struct input in = {0};
    in.width = argc > 2 ? (unsigned)atoi(argv[1]) : 1600;
    in.height = argc > 2 ? (unsigned)atoi(argv[2]) : 1000;
    if (in.width == 0 || in.height == 0 || connectDevices(&in) != 0)
        return 1;
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("ready\n");
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        const char* why = run(&in, line);
        if (why)
            printf("error: %s\n", why);
        else
            printf("ok\n");
        if (wl_display_get_error(in.display))
            return 1;
    }
    return 0;
}
