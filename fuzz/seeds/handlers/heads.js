function Window::
OnTimeout
(id) { "function A::B(" } // function C::D(
