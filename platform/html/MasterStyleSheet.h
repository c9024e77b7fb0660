#pragma once
// The layout engine's context of the calling thread, holding our master style sheet. The engine
// shares parsed master styles between documents without locks, so each thread that lays pages
// out has a context of its own, made with its first document.
namespace litehtml {
class context;
}

namespace platform::html {

litehtml::context& ThreadLayoutContext();

}
