/* Defines one empty struct that carries no data members or functions. */
struct Vec {};
