#pragma once
// Which pass steps the water or draws it: the vector one where the processor has it, or the plain
// one. Both give the same bits; the plain one stays as the reference and the fallback.
enum class SposobWody { najszybszy, skalarnie };
